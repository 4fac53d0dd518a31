// A readout page's exposure and frame interval kept in the dock's settings: whole-ms and
// fractional-ms exposure boxes come back as saved, under the page's prefix, and a stored value that
// is no number, not finite or beyond the box's range never leaves the box outside its range.
#include "ReadoutTimingSettings.h"

#include <QDoubleSpinBox>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Upper bound for both kinds of exposure box. In the "beyond an int" row, a stored 1e30 is
// expected to leave the box at exactly this value.
constexpr int kMaxExposureMs = 24000000;
// The interval box's range. A fresh page reads kMinIntervalMs, because setRange pulls the
// QSpinBox's initial 0 up to 10.
constexpr int kMinIntervalMs = 10;
constexpr int kMaxIntervalMs = 65535;

// A page as the readout forms build it: the two boxes under their form names.
struct tsPage
{
    // abFractional chooses a QDoubleSpinBox or a QSpinBox for the exposure. Both boxes are
    // children of Page, so Page deletes them.
    explicit tsPage(bool abFractional)
    {
        if (abFractional)
        {
            auto* lpBox = new QDoubleSpinBox(&Page);
            // The double box rounds the values it is given to this many places. Three places keep
            // sub-millisecond values such as 35.5 exact.
            lpBox->setDecimals(3);
            lpBox->setRange(0, kMaxExposureMs);
            Exposure = lpBox;
        }
        else
        {
            auto* lpBox = new QSpinBox(&Page);
            lpBox->setRange(0, kMaxExposureMs);
            Exposure = lpBox;
        }
        // The name is set after the branch, so the whole-ms box and the fractional box carry the
        // same name.
        Exposure->setObjectName(QStringLiteral("exposureSpinBox"));
        Interval = new QSpinBox(&Page);
        Interval->setObjectName(QStringLiteral("intervalSpinBox"));
        Interval->setRange(kMinIntervalMs, kMaxIntervalMs);
    }
    double ExposureMs() const
    {
        // If the exposure box is not the double kind it must be a QSpinBox. Its int widens to
        // double, so one compare serves both table kinds.
        if (auto* lpBox = qobject_cast<QDoubleSpinBox*>(Exposure)) return lpBox->value();
        return qobject_cast<QSpinBox*>(Exposure)->value();
    }
    void SetExposureMs(double afValue)
    {
        // For the whole-ms box, int() truncates toward zero. The table's 10.0 and 250.0 are whole,
        // so nothing is lost.
        if (auto* lpBox = qobject_cast<QDoubleSpinBox*>(Exposure))
            lpBox->setValue(afValue);
        else
            qobject_cast<QSpinBox*>(Exposure)->setValue(int(afValue));
    }

    // Page is declared first, so it exists before the boxes are parented to it in the constructor.
    QWidget Page;
    QAbstractSpinBox* Exposure = nullptr;
    QSpinBox* Interval = nullptr;
};
} // namespace

class tcReadoutTimingSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // An empty prefix stores plain "ExposureTime"; "Binned" gives "BinnedExposureTime" by
    // concatenation.
    void SavedTimingComesBack_data()
    {
        QTest::addColumn<bool>("fractional");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<double>("exposure");
        QTest::newRow("whole ms, area page") << false << QString() << 10.0;
        QTest::newRow("whole ms, binned page") << false << QStringLiteral("Binned") << 250.0;
        QTest::newRow("fractional ms") << true << QString() << 35.5;
    }
    void SavedTimingComesBack()
    {
        QFETCH(bool, fractional);
        QFETCH(QString, prefix);
        QFETCH(double, exposure);
        // Each row writes a new ini file in its own directory, which is removed when the test
        // ends.
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        {
            tsPage lsPage(fractional);
            lsPage.SetExposureMs(exposure);
            lsPage.Interval->setValue(40);
            SaveReadoutTiming(lsPage.Page, lcSettings, prefix);
        }
        QCOMPARE(lcSettings.value(prefix + QStringLiteral("ExposureTime")).toDouble(), exposure);
        QCOMPARE(lcSettings.value(prefix + QStringLiteral("FrameInterval")).toInt(), 40);

        // A fresh page starts at 0 ms and 10 ms. Reading 40 and the saved exposure can only come
        // from the settings, since the first page was destroyed with its scope.
        tsPage lsPage(fractional);
        LoadReadoutTiming(lsPage.Page, lcSettings, prefix);
        QCOMPARE(lsPage.ExposureMs(), exposure);
        QCOMPARE(lsPage.Interval->value(), 40);

        // Another page's prefix finds nothing and changes nothing.
        tsPage lsOther(fractional);
        // For example, "BinnedOtherExposureTime" is absent, so the boxes stay at 0 and
        // kMinIntervalMs.
        LoadReadoutTiming(lsOther.Page, lcSettings, prefix + QStringLiteral("Other"));
        QCOMPARE(lsOther.ExposureMs(), 0.0);
        QCOMPARE(lsOther.Interval->value(), kMinIntervalMs);
    }

    // Unusable text leaves both boxes at their starting 7 and 20. Out-of-range numbers pull each
    // box to its nearer bound: 1e30 gives both maxima, and -5 gives 0 and 10.
    void StoredValuesStayInRange_data()
    {
        QTest::addColumn<bool>("fractional");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("exposure"); // the box after loading, from 7 ms
        QTest::addColumn<int>("interval");    // from 20 ms
        QTest::newRow("not a number") << false << QVariant(QStringLiteral("ten")) << 7.0 << 20;
        QTest::newRow("not finite") << true << QVariant(QStringLiteral("nan")) << 7.0 << 20;
        QTest::newRow("beyond an int") << false << QVariant(QStringLiteral("1e30")) << double(kMaxExposureMs)
                                       << kMaxIntervalMs;
        QTest::newRow("negative") << true << QVariant(-5) << 0.0 << kMinIntervalMs;
    }
    void StoredValuesStayInRange()
    {
        QFETCH(bool, fractional);
        QFETCH(QVariant, stored);
        QFETCH(double, exposure);
        QFETCH(int, interval);
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        lcSettings.setValue(QStringLiteral("ExposureTime"), stored);
        lcSettings.setValue(QStringLiteral("FrameInterval"), stored);
        tsPage lsPage(fractional);
        lsPage.SetExposureMs(7);
        lsPage.Interval->setValue(20);
        LoadReadoutTiming(lsPage.Page, lcSettings);
        QCOMPARE(lsPage.ExposureMs(), exposure);
        QCOMPARE(lsPage.Interval->value(), interval);
    }
};

QTEST_MAIN(tcReadoutTimingSettingsTest)
#include "readout_timing_settings_test.moc"
