// KnownCameras.cpp - the known camera types: adding, the settings array and the summary report.
#include "KnownCameras.h"

#include <QSettings>

namespace
{
// The array lies inside a group of the same name, so its keys read cameras/cameras/...; stored
// files rely on this layout.
constexpr char kCamerasGroup[] = "cameras";
// Named the same as the group on purpose, so the stored keys keep the cameras/cameras/ layout.
constexpr char kCamerasArray[] = "cameras";
// The line drawn under the report's title.
constexpr char kReportRule[] = "--------------------------\n";
} // namespace

bool tcKnownCameras::Add(const tcKnownCamera& arCamera)
{
    // A duplicate model is refused without replacing the held type; models that differ only in
    // letter case are different keys.
    if (mcCameras.find(arCamera.model) != mcCameras.end()) return false;
    // The map owns a copy, so the caller's object may go away afterwards.
    mcCameras[arCamera.model] = std::make_unique<tcKnownCamera>(arCamera);
    return true;
}

QList<tcKnownCamera*> tcKnownCameras::List() const
{
    // The pointers stay valid only while their entries are held; a Load that replaces a model
    // destroys the old object.
    QList<tcKnownCamera*> lcCameras;
    for (const auto& lrEntry : mcCameras)
        lcCameras.append(lrEntry.second.get());
    return lcCameras;
}

void tcKnownCameras::Load(QSettings& arSettings)
{
    arSettings.beginGroup(kCamerasGroup);
    // The count is 0 when the array was never written, and then nothing is added.
    const int lnCount = arSettings.beginReadArray(kCamerasArray);
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
    {
        arSettings.setArrayIndex(lnIndex);
        auto lpCamera = std::make_unique<tcKnownCamera>();
        lpCamera->Load(arSettings);
        // The model is copied before the move, because lpCamera is empty afterwards; the key is
        // the model as stored, not the array index.
        const QString lcModel = lpCamera->model;
        mcCameras[lcModel] = std::move(lpCamera);
    }
    arSettings.endArray();
    arSettings.endGroup();
}

void tcKnownCameras::Save(QSettings& arSettings) const
{
    arSettings.beginGroup(kCamerasGroup);
    // Indexes 0 to Count() - 1 are written in map order, that is, ordered by model text.
    arSettings.beginWriteArray(kCamerasArray, Count());
    int lnIndex = 0;
    for (const auto& lrEntry : mcCameras)
    {
        arSettings.setArrayIndex(lnIndex++);
        lrEntry.second->Save(arSettings);
    }
    arSettings.endArray();
    arSettings.endGroup();
}

QString tcKnownCameras::ReportTitle()
{
    return tr("Camera summary information\n");
}

QString tcKnownCameras::ReportText(const QList<tcKnownCamera*>& acCameras)
{
    QString lcText = ReportTitle();
    lcText += QLatin1String(kReportRule);
    for (const tcKnownCamera* lpCamera : acCameras)
    {
        lcText += QStringLiteral("MFG/Model    : %1 / %2\n").arg(lpCamera->manufacturer, lpCamera->model);
        lcText += QStringLiteral("  ROWS X COLS: %1 x %2\n").arg(lpCamera->rows).arg(lpCamera->cols);
        lcText += QStringLiteral("  TOP MASKED : %1\n").arg(lpCamera->top_mask);
        lcText += QStringLiteral("  BTM MASKED : %1\n").arg(lpCamera->bottom_mask);
        // pixel_height holds the record's pixel width: width first, then height.
        lcText += QStringLiteral("  PIXEL WxH  : %1 x %2 nm\n")
                      .arg(lpCamera->pixel_height)
                      .arg(lpCamera->pixel_width);
        lcText += QLatin1Char('\n');
    }
    const int lnCount = acCameras.size();
    // The plural suffix depends on the count: 1 gives "1 known camera type.", 3 gives "3 known
    // camera types.".
    if (lnCount == 0)
        lcText += tr("No cameras found!\n");
    else
        lcText +=
            tr("%1 known camera type%2.\n").arg(lnCount).arg(lnCount == 1 ? QString() : QStringLiteral("s"));
    return lcText;
}
