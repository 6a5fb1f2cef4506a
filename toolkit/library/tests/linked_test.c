/* The toolkit as an application linked against the import library uses it:
 * every group through the header, then a normal exit. */
#include "exercise.h"

int main(void) {
  ExerciseToolkit();
  return Summary();
}
