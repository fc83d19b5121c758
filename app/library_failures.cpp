// How the standard library's containers and strings report a failure inside
// mirrowin.exe (test programs keep the library's own).
//
// The library raises its failures through a handful of helper functions.
// Its own helpers construct std::length_error and friends, whose message
// strings bring in both of the library's string implementations, and the
// MinGW linker keeps every function of an object file whose unwinding table
// it keeps: about 88 KB of the program for failures that only ever end at a
// window procedure's catch (...). These keep the library's behaviour: each
// throws an exception carrying the library's text; none returns.
//
// The terminate handler is replaced for the same reason (the library's
// prints the exception's demangled type on standard error, which a window
// program does not have): it ends the program at once, as the library's does
// after printing.

#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace {

class LibraryFailure : public std::exception {
public:
    explicit LibraryFailure(const char* text) : m_text(text != nullptr ? text : "library failure") {}
    const char* what() const noexcept override { return m_text; }

private:
    const char* m_text; // the library's texts are string literals
};

} // namespace

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_length_error(const char* text) { throw LibraryFailure(text); }
void __throw_logic_error(const char* text) { throw LibraryFailure(text); }
// The text is the library's format, unformatted.
void __throw_out_of_range_fmt(const char* format, ...) { throw LibraryFailure(format); }

} // namespace std

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

} // namespace __gnu_cxx
