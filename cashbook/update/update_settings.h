#pragma once

#include <QString>
#include <array>

// Where the online update may go and how it proves what it fetched. The update is off unless the
// installation permits it: "VAXO_Einstellungen.ini" beside the program says so, and the
// installation settings name the release server, the product code, the user and password of the
// server and a public key to check the installers with. Nothing else switches it on.
struct UpdateSettings
{
    // Release, tester and developer server, by channel.
    std::array<QString, 3> Servers;
    QString ProductCode;
    QString User;
    QString Password;
    // Trusted certificates of a private server; empty: the system's.
    QString CaFile;
    // The Ed25519 public key (PEM) that signs the installers.
    QString PublicKeyFile;

    bool Permitted = false;
};

// Reads the permission and the installation's update settings; Permitted only when all that the
// update needs is there.
UpdateSettings ReadUpdateSettings();
