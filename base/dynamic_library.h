#pragma once

#include <QLibrary>
#include <QString>
#include <memory>
#include <type_traits>

// Libraries opened on first use instead of linked to the program: each one that a start does
// not need (network, ZIP, workbook, cryptography) would otherwise be loaded, with everything it
// links itself, before main(). A library module opens its file (OpenDynamicLibrary), resolves
// its functions into a struct of pointers typed like them and keeps that struct for the process
// (LoadDynamicLibraryOnce). A library that cannot be opened or lacks a function gives a German
// error naming the library.

// One library file being opened. It stays loaded when the object goes.
class DynamicLibrary
{
public:
    // subject names the library as its errors begin ("Die Netzwerkbibliothek libcurl.so.4").
    DynamicLibrary(const QString& fileName, const QString& subject);

    // false, with the error, when the file cannot be opened.
    bool load(QString* error);

    // Points function at the library's function of that name; nullptr when it lacks it.
    template <typename Function> DynamicLibrary& resolve(const char* name, Function& function)
    {
        function = reinterpret_cast<Function>(library_.resolve(name));
        if (!function && missing_.isEmpty())
            missing_ = library_.errorString();
        return *this;
    }

    // false, with the error, when a function was missing.
    bool complete(QString* error) const;

private:
    QLibrary library_;
    QString subject_;
    QString missing_;
};

// Opens the file and fills a new struct of function pointers through resolve(library, functions);
// nullptr, with the error, when the file cannot be opened or lacks a function.
template <class Functions, class Resolve>
std::unique_ptr<Functions> OpenDynamicLibrary(const QString& fileName, const QString& subject,
                                              QString* error, Resolve resolve)
{
    DynamicLibrary library(fileName, subject);
    if (!library.load(error))
        return nullptr;
    auto functions = std::make_unique<Functions>();
    resolve(library, *functions);
    if (!library.complete(error))
        return nullptr;
    return functions;
}

// The library Open makes from fileName, made at the first call and kept for the process; nullptr
// when that failed, and error then gets the text of that failure.
template <auto Open> auto LoadDynamicLibraryOnce(const char* fileName, QString* error)
{
    static QString loadError;
    static const auto library = Open(QString::fromLatin1(fileName), &loadError);
    if (!library && error)
        *error = loadError;
    using Library = typename std::remove_cvref_t<decltype(library)>::element_type;
    return static_cast<const Library*>(library.get());
}
