// AboutBox.cpp - filling the about box and its report text.
#include "AboutBox.h"

#include "AboutInfo.h"
#include "VersionText.h"
#include "ViewerResources.h"
#include "ui_AboutBox.h"
#include "vxcamlib3.h"

#include <QFont>
#include <QPixmap>

#include <qwt_global.h>

namespace
{
// The application name heads both the dialog and ReportText, so it is kept in one constant.
const QString kAppName = QStringLiteral("Korvo Viewer");
const QString kTitle = QStringLiteral("About Korvo Viewer");
constexpr char kSplashPath[] = ":/mainapp/splash.png";
constexpr int kSplashWidthPx = 320;
constexpr int kCameraInfoPointSize = 9;

// The addresses the box links to, in one place. The maker's are placeholders until it names them.
constexpr char kScmosSupportUrl[] = "https://support.varnholt.invalid/scmos";
constexpr char kCcdSupportUrl[] = "https://support.varnholt.invalid/ccd";
constexpr char kMakerUrl[] = "https://www.varnholt.invalid";
constexpr char kQtUrl[] = "https://www.qt.io";
constexpr char kQwtUrl[] = "https://qwt.sourceforge.io";

// Builds an HTML anchor for a rich-text label. The URL is Latin-1 text and the visible text is
// passed in.
QString Link(const char* acUrl, const QString& acText)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromLatin1(acUrl), acText);
}

// A handle of -1 means no camera, and a failing library call gives an error line instead of the
// record. lnSize tells the library how large the buffer is.
QString CameraInfo(int anHandle)
{
    if (anHandle == -1) return QStringLiteral("No camera Connected");
    TVXCameraHardware lsHardware{};
    int lnSize = sizeof lsHardware;
    if (VXGetCameraHardwareInfo(anHandle, &lsHardware, &lnSize) != 0)
        return QStringLiteral("Error retrieving camera info!");
    return CameraInfoText(lsHardware);
}
} // namespace

tcAboutBox::tcAboutBox(int anHandle, QWidget* apParent) : QDialog(apParent), mpUi(std::make_unique<Ui::tcAboutBox>())
{
    mpUi->setupUi(this);
    // Resources are registered before the next line loads the picture from a resource path.
    InitViewerResources();
    mpUi->mpSplash->setPixmap(QPixmap(QString::fromLatin1(kSplashPath)).scaledToWidth(kSplashWidthPx));
    setWindowTitle(kTitle);
    mpUi->mpAppName->setText(kAppName);
    mpUi->mpBuildInfo->setText(tr("App Version: %1").arg(ViewerVersionText()));

    // When the library cannot be located, the path label shows the reason and the version reads
    // "Unknown".
    const tsLibraryLocation lsLibrary = LocateCameraLibrary();
    if (lsLibrary.Found)
    {
        mpUi->mpDllPath->setText(lsLibrary.Path);
        mpUi->mpDllInfo->setText(LibraryVersionText(lsLibrary.Path));
    }
    else
    {
        mpUi->mpDllPath->setText(lsLibrary.Error);
        mpUi->mpDllInfo->setText(QStringLiteral("Unknown"));
    }

    mpUi->mqSCMOSLink->setText(Link(kScmosSupportUrl, tr("SCMOS Camera Support ")));
    mpUi->mqCCDLink->setText(Link(kCcdSupportUrl, tr("CCD / InGaAs / Linescan Camera Support ")));
    mpUi->mpQtInfo->setText(QStringLiteral("Built using QT v%1 ( %2 )")
                                .arg(QString::fromLatin1(QT_VERSION_STR), Link(kQtUrl, QString::fromLatin1(kQtUrl))));
    mpUi->mpQwtInfo->setText(QStringLiteral("Built using QWT v%1 ( %2 )")
                                 .arg(QString::fromLatin1(QWT_VERSION_STR), Link(kQwtUrl, QString::fromLatin1(kQwtUrl))));
    mpUi->mpCopyright->setText(tr("Copyright © Varnholt. %1").arg(Link(kMakerUrl, QStringLiteral("varnholt"))));

    // A fixed-pitch font keeps the padded labels of the camera text ("S/N  :", "Rows :") aligned
    // in columns.
    QFont lcFont(QStringLiteral("Courier"), kCameraInfoPointSize);
    lcFont.setStyleHint(QFont::TypeWriter);
    mpUi->mpCameraInfo->setFont(lcFont);
    mpUi->mpCameraInfo->setText(CameraInfo(anHandle));
}

tcAboutBox::~tcAboutBox() = default;

QString tcAboutBox::ReportText() const
{
    QString lcText = kAppName + QLatin1Char('\n');
    for (const QLabel* lpLabel : {mpUi->mpBuildInfo, mpUi->mpDllInfo, mpUi->mpDllPath, mpUi->mpQtInfo,
                                  mpUi->mpQwtInfo, mpUi->mpCameraInfo})
        lcText += lpLabel->text() + QLatin1Char('\n');
    return lcText;
}

void tcAboutBox::on_mpSendInfo_clicked()
{
    // true asks the text window to offer sending.
    emit ShowTextString(ReportText(), kTitle, true);
}
