// Indicator cards over the displayed list, and the colour of status badges.
import { formatMonnaie } from '../champs/nombres';
import type { IndicatorDefinition, ModuleDefinition, ValeursFiche } from '../definitions/types';

/** Examples are left out as soon as one displayed record is real. */
export function fichesPourIndicateurs<T extends ValeursFiche>(affichees: readonly T[]): readonly T[] {
  const reelles = affichees.filter((f) => f.est_exemple !== true);
  return reelles.length > 0 ? reelles : affichees;
}

export function valeursIndicateurs(module: ModuleDefinition, affichees: readonly ValeursFiche[]): number[] {
  const fiches = fichesPourIndicateurs(affichees);
  return module.indicateurs.map((i) => i.formule(fiches));
}

/** The value shown on a card. */
export function afficherIndicateur(indicateur: IndicatorDefinition, valeur: number, devise?: string): string {
  if (indicateur.estMontant) return formatMonnaie(valeur, devise);
  return indicateur.unite ? `${valeur} ${indicateur.unite}` : String(valeur);
}

export type CouleurBadge = 'vert' | 'orange' | 'rouge' | 'gris' | undefined;

const COULEURS: ReadonlyArray<readonly [CouleurBadge, readonly string[]]> = [
  ['vert', ['pay', 'valid', 'term', 'actif', 'service', 'confirm']],
  ['orange', ['attent', 'cours', 'bas', 'planif', 'garage', 'suivi']],
  ['rouge', ['annul', 'rejet', 'retard', 'suspend']],
  ['gris', ['archiv']],
];

/** The badge colour, derived from the status text. */
export function couleurBadge(statut: unknown): CouleurBadge {
  const texte = String(statut ?? '').toLowerCase();
  return COULEURS.find(([, mots]) => mots.some((m) => texte.includes(m)))?.[0];
}
