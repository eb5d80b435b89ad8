import { couleurBadge } from '../liste';

export function BadgeStatut({ statut }: { statut: unknown }) {
  const texte = statut === undefined || statut === null ? '' : String(statut);
  if (texte === '') return null;
  const couleur = couleurBadge(texte);
  return <span className={`korvex-badge korvex-badge-${couleur ?? 'neutre'}`}>{texte}</span>;
}

/** Marks an example record in the lists: "EXEMPLE" on wide screens, "EX" on phones. */
export function BadgeExemple({ court = false }: { court?: boolean }) {
  return (
    <span className="korvex-badge korvex-badge-gris korvex-badge-exemple" title="Fiche d'exemple">
      {court ? 'EX' : 'EXEMPLE'}
    </span>
  );
}
