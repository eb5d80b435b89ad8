// Whole numbers, decimals and amounts: read from the keyboard, shown in inputs, used in sums.

/** The number a value stands for in a computation: a missing or non-numeric value counts as 0. */
export function nombreOuZero(valeur: unknown): number {
  if (typeof valeur === 'number') return Number.isFinite(valeur) ? valeur : 0;
  if (typeof valeur === 'string' && valeur.trim() !== '') {
    const n = Number(valeur.trim());
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}

export type TypeNumerique = 'entier' | 'montant' | 'decimal';

const ESPACES = / |\u00a0|\u202f/g;

/** Reads one keystroke's text; the empty text stands for a cleared value. */
export function lireNombre(texte: string, type: TypeNumerique): number | '' {
  const sansEspaces = texte.replace(ESPACES, '').replace(',', '.');
  const garde = type === 'decimal' ? /[^0-9.-]/g : /[^0-9-]/g;
  const propre = sansEspaces.replace(garde, '');
  if (propre === '' || propre === '-' || propre === '.' || propre === '-.') return '';
  const n = Number(propre);
  return Number.isFinite(n) ? n : '';
}

/** Digits grouped by three with ordinary spaces. */
export function grouperMilliers(chiffres: string): string {
  return chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
}

function entierGroupe(n: number): string {
  return grouperMilliers(Math.trunc(Math.abs(n)).toFixed(0));
}

const FORMAT_DECIMAL = new Intl.NumberFormat('fr-FR', {
  maximumFractionDigits: 4,
});

/** The value shown in a numeric input while it does not have focus. */
export function afficherNombreSaisie(valeur: unknown, type: TypeNumerique): string {
  if (valeur === undefined || valeur === null || valeur === '') return '';
  const texte = String(valeur);
  const n = Number(texte.replace(ESPACES, '').replace(',', '.'));
  if (texte.trim() === '' || !Number.isFinite(n)) return texte;
  if (type === 'decimal') return FORMAT_DECIMAL.format(n).replace(/[\u00a0\u202f]/g, ' ');
  return (n < 0 ? '-' : '') + entierGroupe(n);
}

/** Money: rounded to whole units (halves upwards), grouped, then the currency. */
export function formatMonnaie(valeur: unknown, devise?: string): string {
  const arrondi = Math.round(nombreOuZero(valeur));
  return `${arrondi < 0 ? '-' : ''}${entierGroupe(arrondi)} ${devise || 'FCFA'}`;
}
