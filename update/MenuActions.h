#pragma once

// What the main window's menu handlers do about updates and the about window.
namespace update {

// The update check of the menu item "アップデートチェック": the new-version window when a newer
// version is published, otherwise a message that says this version is the newest or that no
// check was possible. Answers false.
bool upchkAction();

// Shows the about window. Answers false.
bool infoAction();

} // namespace update
