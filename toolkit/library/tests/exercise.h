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
/* Only the header's types are used; the call goes through the DLL. */
#define TK(name) ((__typeof__(&name))ResolveOperation(#name))
#else
#define TK(name) name
#endif

/* Counts a check; prints the failed ones. */
#define CHECK(condition) Check((condition) != 0, #condition, __FILE__, __LINE__)
void Check(int ok, const char *what, const char *file, int line);

/* Runs every group; the windows it opens are closed again. */
void ExerciseToolkit(void);

/* Prints "N passed, N failed"; 0 when nothing failed, else 1. */
int Summary(void);

#endif
