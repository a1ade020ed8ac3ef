/*
 * Holds four texts of scenario statements that build up the data an election needs: three write
 * parameter files byte by byte, the last acts on a form. They are plain constants and nothing here
 * runs them, so whoever plays them has to put the three parameter texts before the election. Each
 * ends in a line break, so they can be joined one after another.
 */
#pragma once
// What a fuzz run may make before the program starts, as scenario statements: an institution, a
// tariff table, the contribution rates, and an election with one employee made through the
// authorisation form (it needs the other three).
#include <string_view>

namespace fuzz::set_up {

inline constexpr std::string_view kInstitution = R"scn(# The institution is known, so the main window asks for nothing at start.
file Params/Ente.dat size 60
poke Params/Ente.dat 0 text:60 "COMUNE DI PROVA"
)scn";

// Amounts lie 8 bytes apart, as at 30, 38 and 46 in the first row. The row at 108 has the same
// layout: its text starts it and its first amount stands 30 further on, at 138.
inline constexpr std::string_view kTariffs = R"scn(# A tariff table with a few rows filled, the rest at 0.
file Params/PmDip.dat size 1488
poke Params/PmDip.dat 0 text:15 "B8"
poke Params/PmDip.dat 30 cur 23.5
poke Params/PmDip.dat 38 cur 24
poke Params/PmDip.dat 46 cur 25.25
poke Params/PmDip.dat 108 text:15 "D7"
poke Params/PmDip.dat 138 cur 20.5
poke Params/PmDip.dat 294 text:10 "C4"
poke Params/PmDip.dat 314 cur 12.5
poke Params/PmDip.dat 322 cur 14.1
poke Params/PmDip.dat 330 cur 16.2
)scn";

inline constexpr std::string_view kRates = R"scn(# The contribution rates.
poke Params/Conprev.dat 0 cur 23.8
poke Params/Conprev.dat 8 cur 8.5
poke Params/Conprev.dat 16 cur 8.8
poke Params/Conprev.dat 24 cur 0.35
)scn";

// Dates are typed both with slashes and with dashes, 5/6/24 beside 11-04-24.
inline constexpr std::string_view kElection = R"scn(# An election with one employee saved, made through the authorisation form.
show frmCompStraord
pick frmCompStraord.Combo1 "Comunali"
type frmCompStraord.txtDataEle "5/6/24"
type frmCompStraord.txtNumDip "6"
click frmCompStraord.cmdAttiva
type frmCompStraord.txtDataDecreto "1/4/24"
type frmCompStraord.txtDataDetermina "11-04-24"
click frmCompStraord.cmdConferma
type frmCompStraord.txtUnodal "10-04-24"
type frmCompStraord.txtUnoal "09-05-24"
type frmCompStraord.txtDuedal "10-05-24"
type frmCompStraord.txtDueal "24-05-24"
click frmCompStraord.Command1
type frmCompStraord.txtNameDip "Rossi Mario"
type frmCompStraord.txtAutFer1Per "30"
type frmCompStraord.txtAutFes1Per "15"
type frmCompStraord.txtNf1Per ""
key frmCompStraord Tab
type frmCompStraord.txtAutFer2Per "10"
type frmCompStraord.txtAutFes2Per "0"
type frmCompStraord.txtNf2Per "0"
key frmCompStraord Tab
click frmCompStraord.CmdRiepilogo
click frmCompStraord.cmdTariffe
cell frmCompStraord.MSFlexGrid1 10 0
click frmCompStraord.cmdSalva
close frmCompStraord
)scn";

}  // namespace fuzz::set_up
