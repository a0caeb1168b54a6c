#pragma once

// The program-passive check: the distributor can close the program for customers or for
// salespeople (tb_ayarlar). Kind 2 (sales support) is never shut out and nothing is read for
// it. When the user's kind is shut out, the message of tb_ayarlar is shown (kind 1) and the
// result is false; the caller then clears GirisBasarili and closes the main window without
// question or logout. No settings row: true. A database failure propagates as DbError.
//
// Customers (kind 0) follow PROGRAMMUSTERI_ISPASSIVE; salespeople and every other staff kind
// follow PROGRAMPLASIYER_ISPASSIVE.
bool ProgramAktifMi(int kullaniciTipi);
