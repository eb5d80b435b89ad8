// Indicator cards and the header count. Examples are left out of the figures as soon as
// one real record is displayed, so that a new user's own figures are never mixed with them.
import { formatMonnaie } from '../champs/nombres';
import type { Fiche, IndicatorDefinition } from '../definitions/types';

export function fichesPourIndicateurs(affichees: readonly Fiche[]): readonly Fiche[] {
  const reelles = affichees.filter((f) => f.est_exemple !== true);
  return reelles.length > 0 ? reelles : affichees;
}

export function valeurIndicateur(indicateur: IndicatorDefinition, fiches: readonly Fiche[], devise: string): string {
  const valeur = indicateur.formule(fiches);
  if (indicateur.estMontant) return formatMonnaie(valeur, devise);
  return indicateur.unite ? `${valeur} ${indicateur.unite}` : String(valeur);
}

export function seulementDesExemples(affichees: readonly Fiche[]): boolean {
  return affichees.length > 0 && affichees.every((f) => f.est_exemple === true);
}

export function compteEntete(affichees: readonly Fiche[], peutEcrire: boolean): string {
  const n = affichees.length;
  return (
    `${n}${n > 1 ? ' éléments' : ' élément'}` +
    (seulementDesExemples(affichees) ? ' (exemples)' : '') +
    (peutEcrire ? '' : ' · Lecture seule')
  );
}
