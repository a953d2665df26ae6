#pragma once

class Td_MDIMain;
class TDatenbank;

// The way back after the connection to the database server broke off: says so once and offers
// to connect again; then closes every window but the main one, attaches anew and shows the
// start page. While the server stays away it offers to try again or to end the program.
void ReconnectAfterLoss(Td_MDIMain& main, TDatenbank& datenbank);
