/* Every group of the toolkit, exercised through the public header as an
 * application sees it.  exercise.c is built twice: calling the operations
 * through the import library, and (PBTK_LOADED) through GetProcAddress on
 * the DLL the test loaded.  It reaches each operation as TK(name). */
#ifndef PBTK_EXERCISE_H
#define PBTK_EXERCISE_H

#include "password_book_toolkit.h"

#ifdef PBTK_LOADED
/* The address of the operation in the loaded DLL. */
void (*ResolveOperation(const char *name))(void);
/* The header's pointer type of each operation; the call goes through the DLL. */
#define TK(name) ((PBTK_FN(name))ResolveOperation(#name))
#else
#define TK(name) name
#endif

/* Counts a check; prints the failed ones. */
#define CHECK(condition) Check((condition) != 0, #condition, __FILE__, __LINE__)
void Check(int ok, const char *what, const char *file, int line);

/* Runs every group; the windows it opens are closed again. */
void ExerciseToolkit(void);

/* The groups that check one promise of the header each (their own files). */
void PollingNeverWaits(void);
void NothingGrows(void);
void FailureValues(void);
void ListContracts(void);
void DesktopOperations(void);
/* Last: it checks WAITEVENT with no toolkit window open. */
void DeveloperContracts(void);

/* The toolkit's own window for a group; shown without taking the focus
 * when `shown` is 1. */
HWND OpenGroupWindow(const char *title, int shown);

/* Prints "N passed, N failed"; 0 when nothing failed, else 1. */
int Summary(void);

#endif
