#pragma once

#include <QString>

// One file-type declaration: a name that the program uses as a filter, the extensions
// (several in one text, separated by ";"), and the Mac type and creator codes.
struct FileType {
    QString name;
    QString extensions;
    QString macType;
    QString macCreator;
};
