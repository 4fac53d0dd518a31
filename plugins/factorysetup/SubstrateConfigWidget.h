// SubstrateConfigWidget.h - the substrate page of the factory configuration dock: writes one
// substrate DAC value, or searches the DAC upward step by step, one dark frame per step, until the
// frame mean falls below a dark-current goal or the next step would pass the maximum.
#pragma once

#include <QGroupBox>

#include <memory>

namespace Ui
{
class SubstrateConfigWidget;
}
class MainAppIface;
class PravixWidget;

class tcSubstrateConfigWidget : public QGroupBox
{
    Q_OBJECT

public:
    // The host's main window relays the images the search measures.
    tcSubstrateConfigWidget(QWidget* apParent, MainAppIface* apHost);
    ~tcSubstrateConfigWidget() override;

    // The search runs exactly while Stop is enabled.
    bool Searching() const;
    int CurrentDac() const { return mnCurrentDac; }

public slots:
    // GUI thread: Set pressed; writes the DAC value of the spin box.
    void onSetPressed(bool);
    // GUI thread: Start pressed; saves the exposure, sets the search's, writes the minimum DAC and
    // starts the first read.
    void onStartPressed(bool);
    // GUI thread: Stop pressed; aborts the read and ends the search.
    void onStopPressed(bool);
    // GUI thread (the main window's relay): one measurement per frame while searching.
    void onImageReady(PravixWidget* apSource, int anSource);

protected:
    void changeEvent(QEvent* apEvent) override;

private:
    // Restores the saved exposure and goes back to idle.
    void FinishAutoOffset();
    // Writes the DAC of channel 0; the result code.
    int WriteDac(int anValue);
    int CameraHandle() const;
    void Log(const QString& acLine) const;

    std::unique_ptr<Ui::SubstrateConfigWidget> mpUi;
    MainAppIface* mpHost = nullptr;
    int mnCurrentDac = 0;
    int mnSavedExposureMs = -1; // -1: none to restore
};
