/*
 * Builds the program's three file-type declarations from a constant table. Each one is registered
 * with the registry and also kept in a slot array at the same index. Release unregisters them by
 * name and empties the slots. The pointer accessors read those slots by fixed index.
 */
#include "app/FileTypes.h"

#include "app/FileTypeRegistry.h"

#include <array>
#include <memory>

namespace FileTypes {

namespace {

struct Declaration {
    const char *name;
    const char *extensions;
    const char *macType;
    const char *macCreator;
};

// Table order is creation, registration and release order.
constexpr std::array<Declaration, 3> table{{
    {specialAnyName, "", "????", "????"},
    {"application/pdf", ".pdf", "PDF ", "????"},
    {"application/postscript", ".eps;.epsf;.ps", "EPSF", "????"},
}};

// Slot i holds table entry i, so indexes 0, 1 and 2 in the accessors depend on the table's order.
std::array<std::unique_ptr<FileType>, 3> &heldTypes()
{
    static std::array<std::unique_ptr<FileType>, 3> held;
    return held;
}

} // namespace

void Initialize()
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto type = std::make_unique<FileType>();
        type->name = QString::fromUtf8(table[i].name);
        type->extensions = QString::fromUtf8(table[i].extensions);
        type->macType = QString::fromUtf8(table[i].macType);
        type->macCreator = QString::fromUtf8(table[i].macCreator);
        filetyperegistry::registerFileType(*type);
        heldTypes()[i] = std::move(type);
    }
}

void Release()
{
    for (auto &slot : heldTypes()) {
        // Empty slots are skipped, so calling Release before Initialize, or twice, does nothing.
        if (!slot)
            continue;
        filetyperegistry::unregisterFileType(slot->name);
        slot.reset();
    }
}

const FileType *pSpecialAny()
{
    return heldTypes()[0].get();
}

const FileType *pApplicationPdf()
{
    return heldTypes()[1].get();
}

const FileType *pApplicationPostscript()
{
    return heldTypes()[2].get();
}

} // namespace FileTypes
