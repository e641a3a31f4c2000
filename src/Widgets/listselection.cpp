/*
 * Collects distinct rows from selectedIndexes(), so a row with several selected columns counts
 * once; a null model gives an empty list and so row -1.
 */
#include "Widgets/listselection.h"

#include <QItemSelectionModel>

QList<int> ListSelection::selectedRows(const QItemSelectionModel *selection)
{
    QList<int> rows;
    if (!selection)
        return rows;
    const QModelIndexList indexes = selection->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    return rows;
}

int ListSelection::currentRow(const QItemSelectionModel *selection)
{
    return selectedRows(selection).value(0, -1);
}
