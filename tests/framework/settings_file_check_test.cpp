// settings_file_check_test.cpp - the check run before the settings library reads a file: which
// values it takes for typed ones, through every way the library's INI syntax lets a value start
// with the marker (escapes, continued lines, list items, quotes, comments), with the settings
// library itself as the judge that each refused value is one it would decode as typed, and files
// it cannot read.
#include "BadFiles.h"
#include "BoundedFile.h"
#include "SettingsBytes.h"
#include "SettingsFileCheck.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(tmSettingsTypedValues)

namespace
{
constexpr qint64 kLimitBytes = 1 << 20;
const QByteArray kRawBadLine = QByteArrayLiteral("Bad=@DateTime(\\0\\0\\0\\x10\\0\\0\\0)\n");
const tmSettingsTypedValues kFloatOnly = {eSettingsFloat};
const tmSettingsTypedValues kEmptyOnly = {eSettingsEmpty};
// A typed value the settings library decodes without trusting a count, so the tests may let it read it.
const QByteArray kByteArray = "@ByteArray(xyz)";

void WriteText(const QString& acPath, const QByteArray& acText)
{
    QFile lcFile(acPath);
    QVERIFY(lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lcFile.write(acText);
}

// Whether the settings library reads acValue as a type other than text, a text list or the allowed ones.
bool IsOtherTyped(const QVariant& acValue, const tmSettingsTypedValues& acAllowed)
{
    switch (static_cast<int>(acValue.userType()))
    {
    case QMetaType::QString:
    case QMetaType::QStringList:
        return false;
    case QMetaType::Float:
        return !acAllowed.contains(eSettingsFloat);
    case QMetaType::UnknownType:
        return !acAllowed.contains(eSettingsEmpty);
    case QMetaType::QVariantList:
        for (const QVariant& lcItem : acValue.toList())
            if (IsOtherTyped(lcItem, acAllowed)) return true;
        return false;
    default:
        return true;
    }
}
} // namespace

class tcSettingsFileCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void Values_data()
    {
        QTest::addColumn<QByteArray>("Text");
        QTest::addColumn<tmSettingsTypedValues>("Allowed");
        QTest::addColumn<int>("Line");
        // Whether the settings library may read the file to confirm the verdict: not for a damaged
        // value, nor where the check refuses more than the library would decode.
        QTest::addColumn<bool>("LibraryJudges");

        const QByteArray lcFloat = "@Variant(\\0\\0\\0\\x87?\\xc0\\0\\0)";
        QTest::newRow("texts and numbers") << QByteArray("[g]\na=text\nb=12\nc=1.5\nd=1, 2\n") << kFloatOnly << 0 << true;
        QTest::newRow("typed float allowed") << "[g]\nx=" + lcFloat + "\n" << kFloatOnly << 0 << true;
        QTest::newRow("typed float not allowed") << "[g]\nx=" + lcFloat + "\n" << kEmptyOnly << 2 << true;
        QTest::newRow("empty value allowed") << QByteArray("a=@Invalid()\n") << kEmptyOnly << 0 << true;
        QTest::newRow("empty value not allowed") << QByteArray("a=@Invalid()\n") << kFloatOnly << 1 << true;
        QTest::newRow("damaged list count")
            << QByteArray("[g]\nx=1\nlist=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n") << kFloatOnly << 3 << false;
        QTest::newRow("damaged date") << QByteArray("d=@DateTime(\\0\\0\\0\\x10\\xff\\xff)\n") << kFloatOnly << 1 << false;
        QTest::newRow("byte array") << "a=" + kByteArray + "\n" << kFloatOnly << 1 << true;
        QTest::newRow("rectangle") << QByteArray("a=@Rect(1 2 3 4)\n") << kFloatOnly << 1 << true;
        QTest::newRow("text starting with the marker") << QByteArray("a=@@model\n") << kFloatOnly << 0 << true;
        QTest::newRow("first of two") << "a=1\nb=" + kByteArray + "\nc=" + kByteArray + "\n" << kFloatOnly << 2 << true;
        QTest::newRow("later list item") << "a=1, 2, " + kByteArray + "\n" << kFloatOnly << 1 << true;
        QTest::newRow("float list item") << "a=1, " + lcFloat + "\n" << kFloatOnly << 0 << true;
        QTest::newRow("hex escaped marker") << QByteArray("a=\\x40Rect(1 2 3 4)\n") << kFloatOnly << 1 << true;
        QTest::newRow("wide hex escaped marker") << QByteArray("a=\\x10040Rect(1 2 3 4)\n") << kFloatOnly << 1 << true;
        // "B" is a hex digit: the escape takes it, and the value starts with another character.
        QTest::newRow("hex escape running on") << QByteArray("a=\\x40ByteArray(xyz)\n") << kFloatOnly << 0 << true;
        QTest::newRow("octal escaped marker") << QByteArray("a=\\100ByteArray(xyz)\n") << kFloatOnly << 1 << true;
        QTest::newRow("dropped escape first") << "a=\\q" + kByteArray + "\n" << kFloatOnly << 1 << true;
        QTest::newRow("continued line") << "a=\\\n" + kByteArray + "\n" << kFloatOnly << 1 << true;
        QTest::newRow("continued line counted") << "a=x\\\ny\nb=" + kByteArray + "\n" << kFloatOnly << 3 << true;
        QTest::newRow("quoted") << "a=\"" + kByteArray + "\"\n" << kFloatOnly << 1 << true;
        QTest::newRow("after a closing quote") << "a=\"\" " + kByteArray + "\n" << kFloatOnly << 1 << true;
        QTest::newRow("quote over two lines") << "a=\"x\ny\", " + kByteArray + "\n" << kFloatOnly << 1 << true;
        QTest::newRow("comma inside quotes") << "a=\"x, " + kByteArray + "\"\n" << kFloatOnly << 0 << true;
        QTest::newRow("after a comment's quote") << "a=b;\"\nc=" + kByteArray + "\n" << kFloatOnly << 2 << true;
        QTest::newRow("comment line") << "; a=" + kByteArray + "\nb=1\n" << kFloatOnly << 0 << true;
        QTest::newRow("marker in a key") << kByteArray + "=1\n" << kFloatOnly << 0 << true;
        QTest::newRow("byte order mark") << "\xef\xbb\xbf" "a=" + kByteArray + "\n" << kFloatOnly << 1 << true;
        QTest::newRow("carriage returns") << "a=1\rb=" + kByteArray + "\r" << kFloatOnly << 2 << true;
        // Written as raw bytes the float's code is refused too: the settings library writes escapes.
        static const char kRawFloat[] = "a=@Variant(\0\0\0\x87?\xc0\0\0)\n";
        QTest::newRow("raw float code") << QByteArray(kRawFloat, sizeof kRawFloat - 1) << kFloatOnly << 1 << false;
    }
    void Values()
    {
        QFETCH(QByteArray, Text);
        QFETCH(tmSettingsTypedValues, Allowed);
        QFETCH(int, Line);
        QFETCH(bool, LibraryJudges);

        QCOMPARE(FirstOtherTypedLineInText(Text, Allowed), Line);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("values.ini"));
        WriteText(lcPath, Text);
        // The bytes of one read go to the check and, through a private copy, to the settings library.
        const tsFileBytes lsRead = ReadBoundedFile(lcPath, kLimitBytes);
        QVERIFY(lsRead.Ok());
        QCOMPARE(FirstOtherTypedLineInText(lsRead.Bytes, Allowed), Line);
        if (!LibraryJudges) return;
        tcSettingsCopy lcCopy(lsRead.Bytes);
        QVERIFY(lcCopy.IsValid());
        QSettings& lcFile = lcCopy.Settings();
        bool lbOtherTyped = false;
        for (const QString& lcKey : lcFile.allKeys())
            lbOtherTyped = lbOtherTyped || IsOtherTyped(lcFile.value(lcKey), Allowed);
        QCOMPARE(lbOtherTyped, Line != kSettingsValuesPass);
    }

    void DraftSavesWithoutReadingTheOldFile()
    {
        // The old file holds a value the settings library would choke on: a save never reads it.
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("saved.ini"));
        QVERIFY(WriteTestFile(lcPath, QByteArrayLiteral("[Old]\nKept=1\n") + kRawBadLine));
        tcSettingsDraft lcDraft;
        QVERIFY(lcDraft.IsValid());
        lcDraft.Settings().setValue(QStringLiteral("Group/Gain"), 1.5f);
        QVERIFY2(SaveSettingsDraft(lcDraft, lcPath).isEmpty(), "saved");
        const tsFileBytes lsRead = ReadBoundedFile(lcPath, kLimitBytes);
        QVERIFY(lsRead.Ok());
        QVERIFY(!lsRead.Bytes.contains("Kept"));
        tcSettingsCopy lcCopy(lsRead.Bytes);
        QCOMPARE(lcCopy.Settings().value(QStringLiteral("Group/Gain")).toFloat(), 1.5f);
    }
};

QTEST_GUILESS_MAIN(tcSettingsFileCheckTest)
#include "settings_file_check_test.moc"
