#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

enum class FileAction { Open, Save };

// Asks the player for a question file (*.csv) to open or to save as; empty
// when they cancel. suggestedName is the name a save starts with.
QString chooseQuestionFile(QWidget *parent, FileAction action, const QString &caption,
                           const QString &suggestedName = {});

// Tests answer in place of the dialog; pass {} to restore it.
using FileChooser = std::function<QString(FileAction action, const QString &caption)>;
void setFileChooser(FileChooser chooser);

} // namespace ui
