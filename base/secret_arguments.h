#pragma once

// Passwords given on the command line ("/PASSWORT=", "/ADMIN=") are visible to every user of
// the machine in the process list. The program entry hands its arguments here right after the
// application object has been made: the values are kept for the option readers, then wiped from
// the process's own argument memory. "/PASSWORT=-" reads the password as one line from standard
// input instead (without echo on a terminal).
void QuyTakeSecretArguments(int argc, char** argv);
