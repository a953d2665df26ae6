#pragma once

// What every fuzz target shares: the process set up as the program sets itself up (an
// application object, German formats), the input as text, and a scratch file for the readers
// that take a file name.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace vt::fuzz {

// Once per process, from LLVMFuzzerInitialize.
void setUpProcess(int* argc, char*** argv);
QByteArray bytes(const uint8_t* data, size_t size);
// The input as UTF-8 text (invalid sequences become replacement characters).
QString text(const uint8_t* data, size_t size);
// Writes the input to this process's scratch file and returns its path.
QString writeScratchFile(const uint8_t* data, size_t size, const char* extension);

} // namespace vt::fuzz
