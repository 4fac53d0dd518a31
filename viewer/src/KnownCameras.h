// KnownCameras.h - every camera type the viewer has seen, one per model, ordered by model text;
// their settings array and their summary report.
#pragma once

#include "KnownCamera.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <map>
#include <memory>

class QSettings;

class tcKnownCameras
{
    Q_DECLARE_TR_FUNCTIONS(tcKnownCameras)

public:
    // Adds the type unless its model is known already; a known type is not updated.
    // True when it was added.
    bool Add(const tcKnownCamera& arCamera);
    // The types in model order; they stay owned here.
    QList<tcKnownCamera*> List() const;
    int Count() const { return static_cast<int>(mcCameras.size()); }

    // Group "cameras", array "cameras": an element read later replaces an earlier one of the same
    // model. Adds to what is held.
    void Load(QSettings& arSettings);
    // The same array, one element per type in model order.
    void Save(QSettings& arSettings) const;

    // "Camera summary information\n", a rule, a block per type, and the count.
    static QString ReportText(const QList<tcKnownCamera*>& acCameras);
    // The report's first line, which also titles its window.
    static QString ReportTitle();

private:
    std::map<QString, std::unique_ptr<tcKnownCamera>> mcCameras; // by model text, case-sensitive
};
