#pragma once

#include "profiles/profilepicklist.h"

#include <QList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QVBoxLayout;
struct CategoryInfo;

// The pop-up from which the output profile is picked: category buttons and the device list on
// the left, the profiles of the category under the mouse on the right. A pick becomes the
// current profile and the first recent one.
class VideoProfileMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoProfileMenuWidget(QWidget *parent = nullptr);

    QListWidget *deviceList() const { return m_deviceList; }
    QListWidget *profileList() const { return m_profileList; }
    // The button of a category, by its untranslated name; null when there is none.
    QToolButton *categoryButton(const QString &name) const;
    // Shows the menu below the widget, or above it when the screen has no room below.
    void popupFor(const QWidget *anchor);

signals:
    void clickedCustemized();

public slots:
    void updateList();
    void onToolButtonClicked();
    void onDeviceCategoryItemEntered(QListWidgetItem *item);
    // Lists the shown profiles of a category, given by its untranslated name.
    void changeCategory(const QString &name);
    void onProfileSelected(QListWidgetItem *item);
    void deviceScrollUp();
    void deviceScrollDown();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildColumn(const char *groupName, QVBoxLayout *into);
    QPushButton *smallButton(const QString &text, const QString &toolTip);

    QWidget *m_userColumn = nullptr;
    QWidget *m_dvdColumn = nullptr;
    QWidget *m_formatColumn = nullptr;
    QWidget *m_deviceBox = nullptr;
    QList<QToolButton *> m_buttons;
    QListWidget *m_deviceList = nullptr;
    ProfilePickList *m_profileList = nullptr;
};
