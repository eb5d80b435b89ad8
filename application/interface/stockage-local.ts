// Preferences in localStorage: reads never fail (a missing or unreadable value is null),
// writes never throw (a refused write is ignored).
export function lirePreference(cle: string): string | null {
  try {
    return localStorage.getItem(cle);
  } catch {
    return null;
  }
}

export function ecrirePreference(cle: string, valeur: string): void {
  try {
    localStorage.setItem(cle, valeur);
  } catch {
    // The preference stays for this page only.
  }
}

/** A stored JSON object, or null when absent, unreadable or not an object. */
export function lireObjetPreference(cle: string): Record<string, unknown> | null {
  const texte = lirePreference(cle);
  if (texte === null) return null;
  try {
    const valeur: unknown = JSON.parse(texte);
    return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur)
      ? (valeur as Record<string, unknown>)
      : null;
  } catch {
    return null;
  }
}
