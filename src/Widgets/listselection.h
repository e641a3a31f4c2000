#pragma once

#include <QList>

class QItemSelectionModel;

// The media list's selection as the commands read it: the selected rows in the order they were
// selected, and the current row, which is the first of them (-1 with none).
namespace ListSelection {

QList<int> selectedRows(const QItemSelectionModel *selection);
int currentRow(const QItemSelectionModel *selection);

} // namespace ListSelection
