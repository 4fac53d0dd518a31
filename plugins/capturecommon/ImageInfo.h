// ImageInfo.h - the tool window listing the header of the latest image of a capture dock: readout
// type, window, bin sets, sequence and image numbers, time of acquisition and pixel range.
#pragma once

#include "IntCamImage.h"

#include <QWidget>

namespace Ui
{
class ImageInfo;
}

class QShowEvent;

class tcImageInfo : public QWidget
{
    Q_OBJECT

public:
    // The dock passes itself and Qt::Tool so the window floats above the main window.
    explicit tcImageInfo(QWidget* apParent = nullptr, Qt::WindowFlags anFlags = Qt::WindowFlags());
    ~tcImageInfo() override;

    // Rows of the table, top to bottom.
    enum teInfoRow
    {
        keRowImageType,
        keRowImageRows,
        keRowImageCols,
        keRowStartRow,
        keRowStartCol,
        keRowActiveRows,
        keRowActiveCols,
        keRowVertBinSet,
        keRowHorzBinSet,
        keRowFrameSeqNo,
        keRowImageNo,
        keRowAcqTime,
        keRowMinValue,
        keRowMaxValue,
        keRowDataPtr,
        keInfoRowCount
    };

    // A window the dock's settings say was open opens with the dock's next image, filled, rather
    // than at once and blank: a dock restored at start-up or brought back by a camera switch has
    // no image yet. GUI thread.
    void OpenAtNextImage();
    // Open, or waiting to open with the next image: what the dock saves as open.
    bool IsOpenOrWaiting() const { return isVisible() || mbOpenAtNextImage; }
    // The dock's every image, on the GUI thread: shown while the window is open; a window waiting
    // for it opens first. The latest is kept for the window's next opening.
    void TakeImage(const tcIntCamImage& acImage);

public slots:
    // GUI thread, from the Close button.
    void onCloseButtonPressed();
    // Counts the image and shows its header; called through TakeImage while the window is visible,
    // on the GUI thread.
    void ShowImageInfo(tcIntCamImage arImage);

protected:
    // The window opens with the latest image the dock gave it, blank while there is none.
    void showEvent(QShowEvent* apEvent) override;

private:
    // Sizes the table so that every row and the widest value any row can show are seen whole: the
    // table has no scroll bars.
    void FitTableToValues();
    // The rows show the image's header; the count stays.
    void FillRows(const tcIntCamImage& arImage);

    Ui::ImageInfo* mpUi;
    int mnImageCount;
    bool mbOpenAtNextImage = false;
    tcIntCamImage mcLastImage;
    bool mbHasImage = false;
};
