/*
 * Checks that FileTypes::Initialize declares its three file types in filetyperegistry and that
 * Release takes them away again. It also checks that the registry replaces a declaration
 * registered under a repeated name. Every test starts from an empty registry because cleanup
 * releases after each one.
 */
#include "app/FileTypeRegistry.h"
#include "app/FileTypes.h"

#include <QTest>

class TestFileTypes : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so declarations can check that the type
    // is absent before Initialize.
    void cleanup() { FileTypes::Release(); }

    void declarations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<QString>("macType");
        QTest::newRow("any") << "special/any"
                             << ""
                             << "????";
        QTest::newRow("pdf") << "application/pdf"
                             << ".pdf"
                             << "PDF ";
        QTest::newRow("postscript") << "application/postscript"
                                    << ".eps;.epsf;.ps"
                                    << "EPSF";
    }
    void declarations()
    {
        QFETCH(QString, name);
        QFETCH(QString, extensions);
        QFETCH(QString, macType);
        QVERIFY(!filetyperegistry::findFileType(name));
        FileTypes::Initialize();
        const auto type = filetyperegistry::findFileType(name);
        QVERIFY(type);
        QCOMPARE(type->extensions, extensions);
        QCOMPARE(type->macType, macType);
        QCOMPARE(type->macCreator, QStringLiteral("????"));
    }

    void registeredInTableOrderAndReleased()
    {
        FileTypes::Initialize();
        // Registered names come back in the order of FileTypes' table.
        QCOMPARE(filetyperegistry::registeredNames(),
                 QStringList({"special/any", "application/pdf", "application/postscript"}));
        QCOMPARE(FileTypes::pApplicationPdf()->name, QStringLiteral("application/pdf"));
        FileTypes::Release();
        // Release both empties the registry and sets each cached pointer back to null.
        QVERIFY(filetyperegistry::registeredNames().isEmpty());
        QCOMPARE(FileTypes::pSpecialAny(), nullptr);
        QCOMPARE(FileTypes::pApplicationPostscript(), nullptr);
    }

    void sameNameReplacesDeclaration()
    {
        // The second registration under x/y replaces the first rather than adding a second entry.
        filetyperegistry::registerFileType({"x/y", ".a", "AAAA", "????"});
        filetyperegistry::registerFileType({"x/y", ".b", "BBBB", "????"});
        QCOMPARE(filetyperegistry::registeredNames(), QStringList({"x/y"}));
        QCOMPARE(filetyperegistry::findFileType("x/y")->extensions, QStringLiteral(".b"));
        filetyperegistry::unregisterFileType("x/y");
        // Unregistering a name that is already gone is accepted and leaves the registry empty.
        filetyperegistry::unregisterFileType("x/y");
        QVERIFY(filetyperegistry::registeredNames().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
