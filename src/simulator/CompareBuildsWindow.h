#pragma once

#include "db/SavedBuilds.h"

#include <QDialog>

// Two builds side by side, line for line, with the lines that differ
// highlighted. Esc closes it.
class CompareBuildsWindow : public QDialog
{
    Q_OBJECT

public:
    CompareBuildsWindow(const db::NamedBuild &first, const db::NamedBuild &second, QWidget *parent);
};
