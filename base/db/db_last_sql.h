#pragma once

#include "base/fb/params.h"

#include <QString>

// The statement that ran last, with its parameter values where the helper knew them: what an
// error report shows. Written by the execution helpers; main thread only.
QString QuyLastSql();
void QuySetLastSql(const QString& sql);
// The statement followed by the trace of its parameters, as they are now. The trace text is
// built only when it is read, which for a statement that succeeds is never.
using QuyParamTrace = QString (*)(const fb::ParamList&);
void QuySetLastSql(const QString& sql, const fb::ParamList& params, QuyParamTrace trace);
