// The draft of a new record, kept per module (and apart in training mode) so that an
// interrupted entry comes back when the user presses "+" again.

export function cleBrouillon(moduleId: string, formation: boolean): string {
  return `korvex-draft-${moduleId}-${formation ? 'form' : 'op'}`;
}

/** The stored draft when it parses as an object; nothing otherwise. */
export function lireBrouillon(cle: string): Record<string, unknown> | null {
  try {
    const brut = localStorage.getItem(cle);
    if (brut === null) return null;
    const valeur: unknown = JSON.parse(brut);
    return valeur !== null && typeof valeur === 'object' && !Array.isArray(valeur)
      ? (valeur as Record<string, unknown>)
      : null;
  } catch {
    return null;
  }
}

export function ecrireBrouillon(cle: string, valeurs: Record<string, unknown>): void {
  try {
    localStorage.setItem(cle, JSON.stringify(valeurs));
  } catch {
    // A full or refused storage only loses the draft, never the entry on screen.
  }
}

export function effacerBrouillon(cle: string): void {
  try {
    localStorage.removeItem(cle);
  } catch {
    // Same as above.
  }
}
