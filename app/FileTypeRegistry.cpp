/*
 * Keeps file-type declarations in one process-wide list, looked up by name with a linear search.
 * Registering a name that is already present overwrites that entry where it stands, so it keeps
 * its place in registration order; otherwise the declaration is appended, and registering is the
 * only way in, so each name appears at most once.
 */
#include "app/FileTypeRegistry.h"

#include <QList>

#include <algorithm>

namespace filetyperegistry {

namespace {

QList<FileType> &registry()
{
    static QList<FileType> types;
    return types;
}

auto findByName(const QString &name)
{
    return std::find_if(registry().begin(), registry().end(),
                        [&name](const FileType &type) { return type.name == name; });
}

} // namespace

void registerFileType(const FileType &type)
{
    const auto existing = findByName(type.name);
    if (existing != registry().end())
        *existing = type;
    else
        registry().append(type);
}

void unregisterFileType(const QString &name)
{
    const auto existing = findByName(name);
    // Removing a name that was never registered does nothing.
    if (existing != registry().end())
        registry().erase(existing);
}

std::optional<FileType> findFileType(const QString &name)
{
    const auto existing = findByName(name);
    if (existing == registry().end())
        return std::nullopt;
    // Returns a copy, so later registrations do not change what the caller holds.
    return *existing;
}

QStringList registeredNames()
{
    QStringList names;
    for (const FileType &type : registry())
        names.append(type.name);
    return names;
}

} // namespace filetyperegistry
