// The rules of PluginManager.ini and of the list of widgets to recreate: which group serves a
// camera model (wildcards, sorted order, "DEFAULT"), which entries name plugins or separators, and
// how object names become "<." list entries and back.
#include "LoadedWidgetList.h"
#include "PluginGroupChooser.h"

#include <QtTest>

// Exercises plain string functions only, which is why the test entry point at the end starts no
// application object.
class tcPluginHostGroupTest : public QObject
{
    Q_OBJECT

private slots:
    void GroupForModel_data()
    {
        QTest::addColumn<QStringList>("groups"); // as the INI reader lists them: sorted
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("group");

        const QStringList lcUsual{"CMV*", "DEFAULT", "Orivo?00", "Rook*"};
        // Matching ignores letter case: "cmv8000" fits "CMV*".
        QTest::newRow("prefix, other letter case") << lcUsual << "cmv8000"
                                                   << "CMV*";
        QTest::newRow("prefix alone") << lcUsual << "CMV"
                                      << "CMV*";
        QTest::newRow("no group matches") << lcUsual << "Pravix1024"
                                          << "DEFAULT";
        // "?" stands for the single "3" in "ORIVO300".
        QTest::newRow("question mark is one character") << lcUsual << "ORIVO300"
                                                        << "Orivo?00";
        // "80" is two characters where "?" allows one, so no group matches.
        QTest::newRow("question mark is exactly one") << lcUsual << "Orivo8000"
                                                      << "DEFAULT";
        // A pattern must cover the whole model: "CMV" does not match "CMV8000" even though it is a
        // prefix.
        QTest::newRow("whole text, not a part") << QStringList{"CMV"} << "CMV8000"
                                                << "DEFAULT";
        // List order decides, not how specific the pattern is: "CMV*" wins over the closer
        // "CMV8*".
        QTest::newRow("first listed of two matches") << QStringList{"CMV*", "CMV8*"} << "CMV8000"
                                                     << "CMV*";
        // Wildcards are not path patterns, so "*" also matches "/".
        QTest::newRow("star crosses a slash") << QStringList{"A*"} << "A/B"
                                              << "A*";
        QTest::newRow("character set") << QStringList{"[CR]*"} << "rook7340"
                                       << "[CR]*";
        QTest::newRow("character range") << QStringList{"CMV[0-9]00"} << "cmv300"
                                         << "CMV[0-9]00";
        QTest::newRow("negated set, excluded") << QStringList{"[!C]*"} << "CMV300"
                                               << "DEFAULT";
        QTest::newRow("negated set, included") << QStringList{"[!C]*"} << "Rook"
                                               << "[!C]*";
        // A "[" with no closing "]" is matched as a plain character.
        QTest::newRow("unclosed bracket is a character") << QStringList{"CMV["} << "cmv["
                                                         << "CMV[";
        // Regular-expression characters such as ".", "(" and "+" match only themselves.
        QTest::newRow("expression characters are plain") << QStringList{"A.B(1)+"} << "a.b(1)+"
                                                         << "A.B(1)+";
        QTest::newRow("dot is no wildcard") << QStringList{"A.B"} << "AxB"
                                            << "DEFAULT";
        // An empty model, or a model no pattern fits, yields "DEFAULT".
        QTest::newRow("empty model") << lcUsual << ""
                                     << "DEFAULT";
        QTest::newRow("no groups at all") << QStringList{} << "CMV300"
                                          << "DEFAULT";
        QTest::newRow("the stored default model") << lcUsual << "NONE"
                                                  << "DEFAULT";
    }

    void GroupForModel()
    {
        QFETCH(QStringList, groups);
        QFETCH(QString, model);
        QFETCH(QString, group);
        QCOMPARE(ChoosePluginGroup(groups, model), group);
    }

    // The "PLUGIN_" prefix must be upper case and at the start, and the prefix alone counts. A
    // separator is matched in any case but must be exact, so a trailing blank rejects it.
    void EntriesAndSeparators()
    {
        struct tsCase
        {
            const char* Text;
            bool EntryKey;
            bool Separator;
        };
        const tsCase lcCases[] = {
            {"PLUGIN_01", true, false},   {"plugin_01", false, false}, {"XPLUGIN_1", false, false},
            {"PLUGIN_", true, false},     {"SEPARATOR", false, true},  {"separator", false, true},
            {"Separator ", false, false},
        };
        for (const tsCase& lsCase : lcCases)
        {
            const QString lcText = QString::fromLatin1(lsCase.Text);
            // The case text is passed as the failure message so the failing row is named.
            QVERIFY2(IsPluginEntryKey(lcText) == lsCase.EntryKey, lsCase.Text);
            QVERIFY2(IsSeparatorEntry(lcText) == lsCase.Separator, lsCase.Text);
        }
    }

    void ListNames_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("entry");
        // Each blank becomes "<.", including doubled and trailing ones: "A  B " gives "A<.<.B<.".
        QTest::newRow("one word unchanged") << "ImageStats"
                                            << "ImageStats";
        QTest::newRow("two words") << "Camera Connection"
                                   << "Camera<.Connection";
        QTest::newRow("numbered instance") << "Snapshot Display 2"
                                           << "Snapshot<.Display<.2";
        QTest::newRow("every blank") << "A  B "
                                     << "A<.<.B<.";
    }

    void ListNames()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, entry);
        QCOMPARE(LoadedListName(objectName), entry);
    }

    // An entry is numbered only when its last "<."-separated part is all digits.
    void InstanceNumbers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("number");
        QTest::newRow("last part a number") << "Multi<.Plugin<.3" << true << 3;
        QTest::newRow("two digits") << "Snapshot<.Display<.12" << true << 12;
        // With no separator, the whole entry is the last part.
        QTest::newRow("whole entry a number") << "7" << true << 7;
        QTest::newRow("last part a word") << "Single<.Dock" << false << 0;
        QTest::newRow("empty last part") << "Multi<." << false << 0;
        QTest::newRow("number inside a word") << "Plot<.Display2" << false << 0;
        QTest::newRow("number not last") << "Multi<.3<.x" << false << 0;
    }

    void InstanceNumbers()
    {
        QFETCH(QString, entry);
        QFETCH(bool, numbered);
        QFETCH(int, number);
        // Unnumbered rows expect 0, so the check holds whether the function leaves the value alone
        // or writes 0.
        int lnNumber = 0;
        QCOMPARE(SavedInstanceNumber(entry, &lnNumber), numbered);
        QCOMPARE(lnNumber, number);
    }

    // The plugin name is turned into its list form and matched case-insensitively at the start of
    // each entry, keeping input order. So "Multi<.Plugins" matches but "Other<.Multi<.Plugin" and
    // "Multiple" do not.
    void EntriesOfAPlugin()
    {
        const QStringList lcLoaded{"Multi<.Plugin<.3", "Single<.Dock",   "multi<.plugin<.1",
                                   "Multiple",         "Multi<.Plugins", "Other<.Multi<.Plugin"};
        QCOMPARE(MatchingLoadedEntries(lcLoaded, "Multi Plugin"),
                 (QStringList{"Multi<.Plugin<.3", "multi<.plugin<.1", "Multi<.Plugins"}));
        QCOMPARE(MatchingLoadedEntries(lcLoaded, "Single Dock"), QStringList{"Single<.Dock"});
        QVERIFY(MatchingLoadedEntries(lcLoaded, "Missing").isEmpty());
        // An empty list gives an empty result, just as a name with no match does.
        QVERIFY(MatchingLoadedEntries(QStringList(), "Multi Plugin").isEmpty());
    }
};

QTEST_APPLESS_MAIN(tcPluginHostGroupTest)
#include "plugin_host_group_test.moc"
