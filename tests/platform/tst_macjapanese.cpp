/*
 * Checks the conversion of names to Mac Japanese: macJapaneseLabelText returns the name as it will
 * be shown, with each character the encoding lacks turned into a question mark, and toMacJapanese
 * returns the encoded bytes.
 */
#include "platform/MacJapanese.h"

#include <QTest>

#include <string>

class TestMacJapanese : public QObject {
    Q_OBJECT

private slots:
    void labelText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Japanese with a circled digit")
            << QStringLiteral("日本語ファイル①.pdf") << QStringLiteral("日本語ファイル①.pdf");
        QTest::newRow("plain") << QStringLiteral("page.eps") << QStringLiteral("page.eps");
        QTest::newRow("half-width katakana")
            << QStringLiteral("ｶﾀｶﾅ.pdf") << QStringLiteral("ｶﾀｶﾅ.pdf");
        // The emoji is a surrogate pair, yet it becomes a single question mark, as does the lone
        // surrogate below.
        QTest::newRow("emoji") << QStringLiteral("a😀b.pdf") << QStringLiteral("a?b.pdf");
        QTest::newRow("accented Latin") << QStringLiteral("café.pdf") << QStringLiteral("caf?.pdf");
        QTest::newRow("Hangul") << QStringLiteral("한.pdf") << QStringLiteral("?.pdf");
        QTest::newRow("question mark kept")
            << QStringLiteral("why?.pdf") << QStringLiteral("why?.pdf");
        // The kana followed by a combining voiced mark comes out as the one precomposed character.
        QTest::newRow("decomposed voiced mark")
            << QStringLiteral("か\u3099.pdf") << QStringLiteral("が.pdf");
        // A backslash stays a backslash in the shown text.
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\b");
        QTest::newRow("lone surrogate")
            << QString(QChar(0xD800)) + QStringLiteral("x") << QStringLiteral("?x");
        QTest::newRow("empty") << QString() << QString();
    }

    void labelText()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(platform::macJapaneseLabelText(name), shown);
    }

    void bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("kanji") << QStringLiteral("日本") << QByteArray("\x93\xfa\x96\x7b");
        QTest::newRow("circled one") << QStringLiteral("①") << QByteArray("\x85\x40");
        QTest::newRow("ASCII") << QStringLiteral("A.pdf") << QByteArray("A.pdf");
        // A character the encoding lacks becomes a single question-mark byte.
        QTest::newRow("missing") << QStringLiteral("ä") << QByteArray("?");
    }

    void bytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::string converted = platform::toMacJapanese(text);
        QCOMPARE(QByteArray::fromStdString(converted), bytes);
    }
};

QTEST_GUILESS_MAIN(TestMacJapanese)
#include "tst_macjapanese.moc"
