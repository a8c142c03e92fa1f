/*
 * Checks the stored form of a password and its verification. linea_clave draws a salt and writes
 * prefix, salt and digest as one line; es_linea_cifrada decides by shape alone whether a stored
 * line is of that kind; comprobar_clave hashes the candidate for such a line and compares any
 * other line as plain text. verificar_clave answers the same question with a third result for a
 * hash that could not be computed.
 */
#include "user/clave.h"

#include <gtest/gtest.h>

#include <string>

using namespace comedal;

TEST(LineaClave, TieneLaFormaCifradaYSalNuevaCadaVez)
{
    const std::string una = linea_clave("Contrase\xF1" "a");
    const std::string otra = linea_clave("Contrase\xF1" "a");
    // 4 characters of prefix, 32 hex digits for the 16 salt bytes, a dollar sign and 64 hex digits
    // of digest: 4 + 32 + 1 + 64 = 101. The second dollar sign is therefore at index 36.
    ASSERT_EQ(una.size(), 101u);
    EXPECT_EQ(una.substr(0, 4), "cs1$");
    EXPECT_EQ(una[36], '$');
    EXPECT_TRUE(es_linea_cifrada(una));
    EXPECT_TRUE(es_linea_cifrada(otra));
    // Both lines come from the same password, so the difference can come only from the salt.
    EXPECT_NE(una.substr(4, 32), otra.substr(4, 32));
    EXPECT_NE(una, otra);
    EXPECT_EQ(una.find("Contrase"), std::string::npos);

    EXPECT_TRUE(comprobar_clave(una, "Contrase\xF1" "a"));
    EXPECT_TRUE(comprobar_clave(otra, "Contrase\xF1" "a"));
    EXPECT_FALSE(comprobar_clave(una, "Contrasena"));
    EXPECT_FALSE(comprobar_clave(una, "contrase\xF1" "a"));
    EXPECT_FALSE(comprobar_clave(una, ""));
}

TEST(LineaClave, LaClaveVaciaTambienSeCifra)
{
    const std::string linea = linea_clave("");
    ASSERT_TRUE(es_linea_cifrada(linea));
    EXPECT_TRUE(comprobar_clave(linea, ""));
    EXPECT_FALSE(comprobar_clave(linea, " "));
}

TEST(ComprobarClave, UnResumenAlteradoRechazaLaClave)
{
    const std::string linea = linea_clave("abc");
    // The first and last digits of the salt (4 and 35) and of the digest (37 and 100), so that a
    // comparison stopping short at either end would show.
    for (std::size_t posicion : {4u, 35u, 37u, 100u}) {
        std::string alterada = linea;
        // The new digit is still lower-case hex, so the line keeps the hashed shape and is not
        // compared as plain text.
        alterada[posicion] = alterada[posicion] == '0' ? '1' : '0';
        ASSERT_TRUE(es_linea_cifrada(alterada));
        EXPECT_FALSE(comprobar_clave(alterada, "abc")) << posicion;
    }
}

// The last case is the prefix on its own: without the rest of the shape it counts as a plain
// password.
TEST(ComprobarClave, LaFormaPlanaSeComparaExacta)
{
    struct Caso {
        const char* linea;
        const char* clave;
        bool acepta;
    };
    const Caso casos[] = {
        {"secreta", "secreta", true},
        {"secreta", "Secreta", false},
        {"secreta", "secreta ", false},
        {"", "", true},
        {"", "x", false},
        {"x", "", false},
        {"cs1$", "cs1$", true},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(comprobar_clave(caso.linea, caso.clave), caso.acepta)
            << '"' << caso.linea << "\" \"" << caso.clave << '"';
}

TEST(EsLineaCifrada, SoloLaFormaExactaCuenta)
{
    const std::string buena = "cs1$" + std::string(32, 'a') + "$" + std::string(64, '0');
    ASSERT_TRUE(es_linea_cifrada(buena));
    // Each variant breaks one rule of the shape: upper-case hex in the salt, no separator at 36, a
    // letter past f in the digest, a wrong length or another prefix.
    std::string mayuscula = buena;
    mayuscula[10] = 'A';
    std::string sin_dolar = buena;
    sin_dolar[36] = 'f';
    std::string letra = buena;
    letra[50] = 'g';
    const std::string casos[] = {
        mayuscula,
        sin_dolar,
        letra,
        buena.substr(0, 100),
        buena + "0",
        "cs2$" + buena.substr(4),
        "CS1$" + buena.substr(4),
        "cs1" + buena.substr(3, 1) + buena.substr(4) + "0",
        "",
    };
    for (const std::string& linea : casos) {
        EXPECT_FALSE(es_linea_cifrada(linea)) << linea;
        // Anything else is a plain password: it accepts itself and nothing else.
        EXPECT_TRUE(comprobar_clave(linea, linea)) << linea;
        EXPECT_FALSE(comprobar_clave(linea, buena)) << linea;
    }
    // A line of the hashed shape never accepts itself as a password.
    EXPECT_FALSE(comprobar_clave(buena, buena));
}

TEST(LineaClave, UnaSalYUnaClaveFijasDanSiempreLaMismaLinea)
{
    // Worked out apart with the reference argon2 command line tool
    // (argon2 comedal-sal-0001 -id -t 2 -m 16 -p 1 -l 32): a change of the
    // costs would lock every stored user out, so it must not pass unseen.
    const std::array<unsigned char, 16> sal = {'c', 'o', 'm', 'e', 'd', 'a', 'l', '-',
                                               's', 'a', 'l', '-', '0', '0', '0', '1'};
    // The salt is written as the hex of its bytes: 'c' is 63, 'o' is 6f.
    const std::string esperada =
        "cs1$636f6d6564616c2d73616c2d30303031$"
        "370ec3d047986561e0d534b1921735282ba44ca36e7eaf94460d10ef0031ba26";
    EXPECT_EQ(linea_clave_con_sal("secreta", sal), esperada);
    EXPECT_TRUE(comprobar_clave(esperada, "secreta"));
}

TEST(VerificarClave, UnFalloDelResumenNoEsNiSiNiNo)
{
    const std::string linea = linea_clave("abc");
    ASSERT_TRUE(es_linea_cifrada(linea));
    // The simulated failure lasts until it is switched off. The checks in between are EXPECT,
    // which do not leave the test, so the switch back is reached.
    simular_fallo_resumen(true);
    EXPECT_EQ(verificar_clave(linea, "abc"), Verificacion::sin_recursos);
    EXPECT_FALSE(comprobar_clave(linea, "abc"));
    // A failed hash gives an empty line. Callers have to tell it from a real one before storing
    // it, because an empty stored line accepts the empty password.
    EXPECT_EQ(linea_clave("abc"), "");
    // A plain line needs no hash.
    EXPECT_EQ(verificar_clave("abc", "abc"), Verificacion::coincide);
    EXPECT_EQ(verificar_clave("abc", "abd"), Verificacion::no_coincide);
    simular_fallo_resumen(false);
    EXPECT_EQ(verificar_clave(linea, "abc"), Verificacion::coincide);
    EXPECT_EQ(verificar_clave(linea, "abd"), Verificacion::no_coincide);
}
