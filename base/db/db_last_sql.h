#pragma once

#include <QString>

// The statement that ran last, with its parameter values where the helper knew them: what an
// error report shows. Written by the execution helpers; main thread only.
QString QuyLastSql();
void QuySetLastSql(const QString& sql);
