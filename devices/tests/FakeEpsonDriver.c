/* A stand-in for the Epson driver library, built beside the test program under the library's own file name. */
#include <string.h>

static int porta_aberta;
static char ultimo[256];
int fake_status = 9;

int IniciaPorta(const char* porta) { porta_aberta = strcmp(porta, "USB") == 0; return porta_aberta ? 1 : 0; }
int FechaPorta(void) { porta_aberta = 0; return 1; }
int ComandoTX(const char* cmd, int tam) { if (tam > 255) tam = 255; memcpy(ultimo, cmd, (size_t)tam); ultimo[tam] = 0; return porta_aberta ? 1 : 0; }
int Le_Status(void) { return fake_status; }
int Le_Status_Slip(char* s) { strcpy(s, "011"); return 1; }
int Le_Status_Gaveta(void) { return 2; }
int LeModelo(char* s) { strcpy(s, "TM-H6000IV   "); return 1; }
int LeNumeroSerie(char* s) { strcpy(s, " X4Y0012345 "); return 1; }
int LeMICR(char* s) { s[0] = 0; return 1; }
const char* fake_ultimo(void) { return ultimo; }
