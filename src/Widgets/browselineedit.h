#pragma once

#include <QLineEdit>

// A path field that only the program fills: no typing, pasting or dropping, no context menu;
// Left and Right still move the cursor so a long path can be read.
class BrowseLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit BrowseLineEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
