#pragma once
// Labels and message boxes that show their text as it is. Left to guess, Qt renders a text that looks
// like HTML as rich text, and rich text loads the images it names (a FIFO blocks, /dev/zero exhausts
// memory) and lays out nested tables in exponential time. Every label and message box of the program
// is made here, whether its text is fixed or comes from a file, the clipboard or the user.
#include <QMessageBox>
#include <QString>

class QFormLayout;
class QLabel;
class QWidget;

// A label that shows text literally.
QLabel* PlainLabel(const QString& text = QString(), QWidget* parent = nullptr);
// A row of a form: a plain label (its Alt+letter moves to field) and the field.
void AddPlainRow(QFormLayout* form, const QString& label, QWidget* field);
// A modal message box with one OK button that shows text literally; a CR LF ends a line.
void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
// A modal question with the given buttons that shows text literally; returns the button pressed
// (Escape gives the Cancel button when there is one).
QMessageBox::StandardButton AskPlainQuestion(QWidget* parent, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton preferred);
// The overwrite prompt of a save or export dialog, in place of the dialog's own (QFileDialog renders the
// file's name as rich text: a name of nested table tags froze the program; set
// QFileDialog::DontConfirmOverwrite and call this with the chosen path). When path names an existing
// regular file (or a link to one) it asks "NAME already exists. Do you want to replace it?" with the
// name shown literally, Yes or No, No the default, and returns the answer; otherwise it asks nothing and
// returns true (a FIFO, a device or a folder is for the writer to refuse with its message).
bool ConfirmReplaceFile(QWidget* parent, const QString& title, const QString& path);
