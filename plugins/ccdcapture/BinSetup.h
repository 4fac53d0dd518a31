// BinSetup.h - the binning set-up dialog: reads the connected CCD camera's eight vertical and eight
// horizontal bin sets and its binning sequence, lets the operator edit them as regions, code by code
// and step by step, sends them back, keeps them in bin files, and draws the vertical, horizontal and
// summary pictures. Its parts live in BinSetup*.cpp by job (camera, editing, files and pictures).
#pragma once

#include "BinRules.h"
#include "BinSetupForm.h"
#include "KnownCamera.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <array>
#include <string>
#include <vector>

// A summary background picture file: a whole camera frame as an uncompressed colour picture
// (4 bytes a pixel) stays below this, and so does the picture it decodes to.
constexpr qint64 kLargestSummaryPictureBytes = 256 * 1024 * 1024;
constexpr qint64 kSummaryPictureBytesPerPixel = 4;
constexpr qint64 kLargestSummaryPicturePixels = kLargestSummaryPictureBytes / kSummaryPictureBytesPerPixel;

// Columns of the binning sequence table.
constexpr int kVertColumn = 0;
constexpr int kHorzColumn = 1;

class MainAppIface;
class QAction;
class QListWidget;
class QListWidgetItem;
class tcBinSendProgress;
class tcIntCamImage;

class tcBinSetup : public QDialog
{
    Q_OBJECT

public:
    // The parent is the snapshot dock; its CameraHandleChanged(int) drives onCameraHandleChanged.
    // The host may be absent: the camera combo then lists only "custom".
    tcBinSetup(MainAppIface* apHost, QWidget* apParent);
    ~tcBinSetup() override;

    // A copy of the picture the summary label shows; empty when it shows none.
    QPixmap SummaryPixmap() const;
    // The dock's last raw image becomes the summary's background when it is an area image.
    void SetSummaryBackground(const tcIntCamImage& acImage);
    // A .pvi, .csv or picture file becomes the background; only a picture file is remembered. A
    // file refused leaves both as they were and gives the sentence saying why (empty on success);
    // the remembered picture read at construction is only the file dialog's start, so its
    // refusal goes to the debug output alone.
    QString LoadSummaryBackground(const QString& acPath);
    // Reads and checks a bin file, then takes its sets and sequence.
    void LoadBinFile(const QString& acPath);

    // What tests and the dock look at.
    const tsBinSetupForm& Form() const { return mcUi; }
    const tmBinSet& VertSet(int anSet) const { return mcVertSets[static_cast<size_t>(anSet)]; }
    const tmBinSet& HorzSet(int anSet) const { return mcHorzSets[static_cast<size_t>(anSet)]; }
    const tcKnownCamera* Camera() const { return mpCamera; }
    QString BinFilePath() const { return mcBinFilePath; }
    QString SummaryImagePath() const { return mcSummaryImagePath; }
    // Runs the area lists' rebuild as the operator's edits do (also for tests that set codes).
    void SetVertSet(int anSet, const tmBinSet& acCodes);

signals:
    void ShowText(QString arText, QString arTitle);

public slots:
    // GUI thread, from the dock's CameraHandleChanged and from the dock before the dialog runs.
    void onCameraHandleChanged(int anHandle);
    // All further slots: GUI thread, from the dialog's own controls.
    void onCameraSelected(int anIndex);
    void onSaveBtn();
    void onLoadBtn();
    void on_mpLoadBgImage_clicked();
    void on_mpViewBinSets_toggled(bool abOn);
    void on_mpViewHorizontal_toggled(bool abOn);
    void on_mpApply_clicked();
    void on_mpOk_clicked();
    void on_mpCancel_clicked();
    void on_mpClearSummary_clicked();
    void onBinSeqMenu(const QPoint& acPos);
    void BinSequenceDblClick(int anRow, int anColumn);
    void onVertFromChanged(int anValue);
    void onVertToChanged(int anValue);
    void onVertSubRegoinsChanged(int anValue);
    void onVertAreaListRowChanged(int anRow);
    void onVertAddRowToList();
    void onVertDelRowFromList();
    void onVertClearList();
    void onVertDiscardEndToggled(bool abOn);
    void onVertBinListMenu(const QPoint& acPos);
    void onVertBinSetChanged(int anIndex);
    void CopyVertFromAction(QAction* apAction);
    void CopyVertFromAboutToShow();
    void UpdateReadArea();
    void onHorzFromChanged(int anValue);
    void onHorzToChanged(int anValue);
    void onHorzAreaListRowChanged(int anRow);
    void onHorzAddRowToList();
    void onHorzDelRowFromList();
    void onHorzClearList();
    void onHorzBinListMenu(const QPoint& acPos);
    void onHorzBinSetChanged(int anIndex);
    void CopyHorzFromAction(QAction* apAction);
    void CopyHorzFromAboutToShow();
    // Ends the dialog only when MaybeSave agrees.
    void done(int anResult) override;

protected:
    void closeEvent(QCloseEvent* apEvent) override;
    void showEvent(QShowEvent* apEvent) override;

private:
    // The camera's binning sequence record: each step's vertical and horizontal set index
    // (kBinSequenceUnused where none) and the number of steps.
    struct tsSequence
    {
        std::array<unsigned char, kBinSequenceSteps> Vertical;
        std::array<unsigned char, kBinSequenceSteps> Horizontal;
        unsigned char Count = 0;
    };

    // Camera (BinSetupCamera.cpp).
    tcKnownCamera* FindKnownCamera(const QString& acModel) const;
    void SetCamera(tcKnownCamera* apCamera);
    int PopluateBinningSeqFromCamera();
    // Checks, then sends the sequence and the sets; false when a check refused it (nothing is sent)
    // or a call failed.
    bool Apply();
    // The sequence as the table and the show toggles give it; false, after its warning, when the
    // two columns name different numbers of steps.
    bool SequenceToSend(tsSequence& arSequence);
    int SendBinningSequence(const tsSequence& acSequence);
    int SendVertBinSet(int anSet);
    int SendHorzBinSet(int anSet, const tmBinSet& acCodes);
    // A failed call's warning, shown clear of the sending progress box.
    void SendFailed(const char* apCall, int anResult);
    // The texts of one column of the sequence table, from the top.
    std::vector<std::string> SequenceCells(int anColumn) const;
    // The set names and lengths Apply would send that differ from the camera's rows or columns.
    QString WrongLengthSets() const;

    // Editing (BinSetupEditing.cpp).
    void RebuildVertBinSet();
    void RebuildHorzBinSet();
    void RebuildVertAreaList(int anSet);
    void RebuildHorzAreaList(int anSet);
    void UpdateVertBinList(int anIndex);
    void UpdateHorzBinList(int anIndex);
    void RewriteCurrentVertItem();
    void RewriteCurrentHorzItem();
    // Makes row anRow of an area list current (an added region) and shows its region in the spin
    // boxes, without editing it: what the list shows as current is what the spin boxes then edit.
    void ShowAreaItem(QListWidget* apList, int anRow);
    // Fills an area list with regions and makes one of them current (see ShowAreaItem).
    void RefillAreaList(QListWidget* apList, const tmBinRegions& acRegions);
    void BinListMenu(QListWidget* apList, const QPoint& acPos, bool abVertical);
    tmBinRegions AreaRegions(const QListWidget* apList) const;
    void MarkModified();
    void MarkVertChanged(int anSet);
    void MarkHorzChanged(int anSet);

    // Files and pictures (BinSetupFiles.cpp).
    bool MaybeSave();
    QString BinFileStartPath() const;
    void DrawVerticalImage();
    void DrawHorizontalImage();
    void DrawSummaryImage();
    // The length a loaded set must have: the descriptor's, else the camera's, else any.
    int ExpectedVertLength() const;
    int ExpectedHorzLength() const;

    tsBinSetupForm mcUi;
    MainAppIface* mpHost;
    int mnHandle = -1;
    int mnVertSet = 0;
    int mnHorzSet = 0;
    std::array<tmBinSet, kBinSetCount> mcVertSets;
    std::array<tmBinSet, kBinSetCount> mcHorzSets;
    // A set or the sequence whose read failed keeps the camera's own until the operator changes it.
    std::array<bool, kBinSetCount> mcVertUnread{};
    std::array<bool, kBinSetCount> mcHorzUnread{};
    bool mbSequenceUnread = false;
    bool mbShowingAreaItem = false; // the spin boxes take an item's region, no edit
    tcBinSendProgress* mpSending = nullptr; // while Apply sends
    // The connected camera's sensor from its hardware record (0 while unknown).
    int mnCameraRows = 0;
    int mnCameraCols = 0;
    // Absent (null) while there is no descriptor.
    QImage mcVertImage;
    QImage mcHorzImage;
    QImage mcSummaryImage;
    QImage mcBackground;
    QList<tcKnownCamera*> mcKnownCameras;
    tcKnownCamera* mpCamera = nullptr;
    tcKnownCamera mcCustom;
    QString mcBinFilePath;
    QString mcSummaryImagePath;
};
