// The password line of personal.dat. Only the hashed form is ever written:
// "cs1$" + 32 lowercase hex digits of salt + "$" + 64 of digest (101
// characters). Any other line is a password stored in plain text by an older
// version, accepted once and replaced at the next write.
#pragma once

#include <string>
#include <string_view>

namespace comedal {

// A fresh salt at every call. `clave` is the password's Windows-1252 bytes.
// An empty text when the hash could not be computed (out of memory): the
// caller reports it and must not write it, since an empty line is the plain
// form of an empty password.
std::string linea_clave(std::string_view clave);

// True when `clave` matches the stored line, in either form; hashed digests
// are compared in constant time.
bool comprobar_clave(std::string_view linea, std::string_view clave);

// True when `linea` has exactly the shape of the hashed form.
bool es_linea_cifrada(std::string_view linea);

} // namespace comedal
