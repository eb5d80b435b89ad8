// Which fields hold amounts. Three places decide it, each by its own rule.
import type { FieldDefinition } from '../definitions/types';

/** Currency codes recognised in labels and brackets. */
export const CODES_DEVISE = ['FCFA', 'XAF', 'XOF', 'CDF', 'USD', 'EUR', 'F CFA'] as const;

// Capitals only: "Valeur" must not read as a mention of EUR.
const MOTIF_CODE_DEVISE = /FCFA|XAF|XOF|CDF|USD|EUR|F CFA/;

/** Lists, detail view, documents and sorting. */
export function estMontantListe(champ: FieldDefinition): boolean {
  if (champ.type === 'montant') return true;
  return champ.type === 'calcule' && /total|reste|valeur|montant|cout|recette/i.test(champ.cle);
}

/** Narrow (phone) list columns and their totals row. */
export function estMontantColonneEtroite(champ: FieldDefinition): boolean {
  if (champ.type === 'montant') return true;
  return (
    champ.type === 'calcule' &&
    /montant|solde|total|verse|attendu|arriere|avance|cout|prix|part_/i.test(champ.cle) &&
    !/moyenne|pct/i.test(champ.cle)
  );
}

/** Form labels: whether the label carries the currency in brackets. */
export function estMontantFormulaire(champ: FieldDefinition): boolean {
  if (champ.type === 'montant') return true;
  return (
    champ.type === 'calcule' &&
    (MOTIF_CODE_DEVISE.test(champ.libelle) ||
      /montant|solde|total|part_|reste|arriere|avance|cout|prix/i.test(champ.cle)) &&
    !/moyenne|pct|pourcent/i.test(champ.cle)
  );
}
