// PluginDialog.h - "Plugin Information": the plugin libraries the viewer loaded, the widget types
// each offers and the widgets of each type that exist now, as a tree read once when it is made.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>

#include <memory>

struct tsPluginRecord;
class QLabel;
class QTreeWidget;

namespace Ui
{
class PluginDialog;
}

class tcPluginDialog : public QDialog
{
    Q_OBJECT

public:
    // Reads the plugins of the application's main window (none without one).
    explicit tcPluginDialog(QWidget* apParent);
    ~tcPluginDialog() override;

    // Fills the tree from the records; acFallback stands in for every null type or widget icon.
    void Fill(const QList<tsPluginRecord*>& acPlugins, const QIcon& acFallback);

    QTreeWidget* Tree() const;
    QLabel* Label() const;

private:
    std::unique_ptr<Ui::PluginDialog> mpUi;
};
