#pragma once

#include <QString>

// The style sheet ":/styles/<name>.qss" from the resources; empty (with a debug line) when missing.
QString loadStyleSheet(const QString &name);
