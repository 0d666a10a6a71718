#pragma once

// The program's start and end. Main runs the whole life of the program; the steps are
// exposed so that their order can be checked one by one.
namespace startup {

// Makes the platform's application, runs Startup, the event loop and End; the event loop's
// exit code becomes the result.
[[nodiscard]] int Main(int &argc, char **argv);

// InitFileTypes, NewAppInstance, ApplicationAddMenuHandlers and MakeDefaultView, in order.
void Startup();
void InitFileTypes();
// Makes the application object and gives it the menu bar (the bar is built here).
void NewAppInstance();
// The application object answers no menu item, so this installs nothing.
void ApplicationAddMenuHandlers();
// Makes and shows the main window; its opening work runs before this returns.
void MakeDefaultView();

// After the event loop: the closed main window goes, then the file types in table order,
// then the menu bar.
void End();

} // namespace startup
