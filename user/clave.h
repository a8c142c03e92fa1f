// The password line of personal.dat. Only the hashed form is ever written:
// "cs1$" + 32 lowercase hex digits of salt + "$" + 64 of digest (101
// characters). Any other line is a password stored in plain text by an older
// version, accepted once and replaced at the next write.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace comedal {

// A fresh salt at every call. `clave` is the password's Windows-1252 bytes.
// An empty text when the hash could not be computed (out of memory): the
// caller reports it and must not write it, since an empty line is the plain
// form of an empty password.
std::string linea_clave(std::string_view clave);

enum class Verificacion {
    coincide,
    no_coincide,
    // The hash could not be computed (out of memory): neither yes nor no.
    sin_recursos,
};

// Whether `clave` matches the stored line, in either form; hashed digests
// are compared in constant time.
Verificacion verificar_clave(std::string_view linea, std::string_view clave);
// True only when it matches.
bool comprobar_clave(std::string_view linea, std::string_view clave);

// The hashed line for a given salt; linea_clave draws the salt itself. Empty
// when the hash could not be computed.
std::string linea_clave_con_sal(std::string_view clave, const std::array<unsigned char, 16>& sal);

// Test seam: while set, every hash fails as if memory had run out.
void simular_fallo_resumen(bool fallar);

// True when `linea` has exactly the shape of the hashed form.
bool es_linea_cifrada(std::string_view linea);

} // namespace comedal
