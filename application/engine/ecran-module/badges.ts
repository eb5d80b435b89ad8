// The colour of a status badge, read from the words of the status itself so that any
// module's options get a meaningful colour without a table per module.

export type CouleurBadge = 'vert' | 'orange' | 'rouge' | 'gris';

const REGLES: readonly [CouleurBadge, readonly string[]][] = [
  ['vert', ['pay', 'valid', 'term', 'actif', 'service', 'confirm']],
  ['orange', ['attent', 'cours', 'bas', 'planif', 'garage', 'suivi']],
  ['rouge', ['annul', 'rejet', 'retard', 'suspend']],
  ['gris', ['archiv']],
];

export function couleurBadgeStatut(statut: unknown): CouleurBadge | null {
  const texte = String(statut ?? '').toLowerCase();
  for (const [couleur, mots] of REGLES) {
    if (mots.some((mot) => texte.includes(mot))) return couleur;
  }
  return null;
}
