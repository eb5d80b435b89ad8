// Option lists that two modules share word for word.

export const MODES_PAIEMENT = [
  'Espèces',
  'MTN Mobile Money',
  'Airtel Money',
  'Orange Money',
  'Wave',
  'Virement bancaire',
] as const;

/** Invented people of the example records; the cash book names the assistant again. */
export const PERSONNES_EXEMPLES = {
  proprietaireVilla: 'M. Désiré Okemba',
  aidePlombier: 'Junior Mbemba',
} as const;
