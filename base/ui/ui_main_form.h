#pragma once

#include <QWidget>

// The main window of the program; nullptr while there is none.
QWidget* QuyMainForm();
void QuySetMainForm(QWidget* form);
