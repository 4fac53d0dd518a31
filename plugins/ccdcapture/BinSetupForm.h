// BinSetupForm.h - the controls of the binning set-up dialog ("BinSetup"), built in code: camera
// information, vertical and horizontal area definitions with their bin lists, the sequence table,
// the show toggles, the legend, the three pictures and the file and dialog buttons.
#pragma once

#include <QCoreApplication>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;

struct tsBinSetupForm
{
    Q_DECLARE_TR_FUNCTIONS(tsBinSetupForm)

public:
    // Builds every control on the dialog and lays them out.
    void Build(QDialog* apDialog);
    // The camera and area groups keep their width limits unless their controls need more (the camera
    // combo grows with the model names, the spin boxes with their ranges): then they get just what
    // the controls need, so none is cut off.
    void FitGroups();

    QGroupBox* mpCameraInfoGroup = nullptr;
    QComboBox* mpCameraCombo = nullptr;
    QLineEdit* mpRows = nullptr;
    QLineEdit* mpCols = nullptr;
    QLineEdit* mpTopMask = nullptr;
    QLineEdit* mpBtmMask = nullptr;
    QLabel* mpPixelSize = nullptr;

    QGroupBox* mpVertAreaGroup = nullptr;
    QComboBox* mpVertBinSetCombo = nullptr;
    QPushButton* mpVertCopyFrom = nullptr;
    QMenu* mpVertCopyMenu = nullptr;
    QListWidget* mpVertAreaList = nullptr;
    QPushButton* mpVertAddArea = nullptr;
    QPushButton* mpVertDelArea = nullptr;
    QPushButton* mpVertClearArea = nullptr;
    QSpinBox* mpVertFrom = nullptr;
    QSpinBox* mpVertTo = nullptr;
    QSpinBox* mpVertSubRegions = nullptr;
    QCheckBox* mpVertDiscardEnd = nullptr;
    QListWidget* mpVertBinList = nullptr;

    QLabel* mpBinSeqLabel = nullptr;
    QTableWidget* mpBinSeqTable = nullptr;

    QGroupBox* mpHorzAreaGroup = nullptr;
    QComboBox* mpHorzBinSetCombo = nullptr;
    QPushButton* mpHorzCopyFrom = nullptr;
    QMenu* mpHorzCopyMenu = nullptr;
    QListWidget* mpHorzAreaList = nullptr;
    QPushButton* mpHorzAddArea = nullptr;
    QPushButton* mpHorzDelArea = nullptr;
    QPushButton* mpHorzClearArea = nullptr;
    QSpinBox* mpHorzFrom = nullptr;
    QSpinBox* mpHorzTo = nullptr;
    QListWidget* mpHorzBinList = nullptr;

    QGroupBox* mpShowGroupBox = nullptr;
    QPushButton* mpViewBinSets = nullptr;
    QPushButton* mpViewHorizontal = nullptr;

    QLabel* mpLabelDiscard = nullptr;
    QLabel* mpLabelSum = nullptr;
    QLabel* mpLabelBin = nullptr;
    QLabel* mpLabelSend = nullptr;

    QLabel* mpVerticalImage = nullptr;
    QLabel* mpSummaryImage = nullptr;
    QLabel* mpHorzBinImage = nullptr;

    QPushButton* mpSave = nullptr;
    QPushButton* mpLoad = nullptr;
    QPushButton* mpLoadBgImage = nullptr;
    QPushButton* mpClearSummary = nullptr;
    QPushButton* mpApply = nullptr;
    QPushButton* mpOk = nullptr;
    QPushButton* mpCancel = nullptr;
};
