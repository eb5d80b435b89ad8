// One shape for everything that can fail in the application: a value, or one French sentence
// for the status card. A success may carry the sentence the screen shows after the action.
export type Resultat<T = undefined> =
  | { readonly ok: true; readonly valeur: T; readonly message?: string }
  | { readonly ok: false; readonly message: string };

export function succes<T>(valeur: T, message?: string): Resultat<T> {
  return message === undefined ? { ok: true, valeur } : { ok: true, valeur, message };
}

export function echec<T = never>(message: string): Resultat<T> {
  return { ok: false, message };
}

/** The text of whatever was thrown: an Error's message, else the thing itself as text. */
export function texteErreur(erreur: unknown): string {
  return erreur instanceof Error && erreur.message !== '' ? erreur.message : String(erreur);
}
