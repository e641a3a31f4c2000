#pragma once

#include "dialogs/appmessagebox.h"

#include <QList>

// Catches the program's message boxes for as long as it lives: each is recorded and answered
// with `answer` instead of being shown.
struct MessageBoxWatch
{
    QList<AppMessageBox::Request> seen;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    MessageBoxWatch()
    {
        AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
            seen << request;
            return answer;
        });
    }
    ~MessageBoxWatch() { AppMessageBox::setHandler({}); }
    MessageBoxWatch(const MessageBoxWatch &) = delete;
    MessageBoxWatch &operator=(const MessageBoxWatch &) = delete;
};
