// Roles of the accounts and the rights they give. Anything unknown is a reader.

export type Role = 'proprietaire' | 'gestionnaire' | 'operateur' | 'lecteur';

export interface Droits {
  readonly peutEcrire: boolean;
  readonly peutSupprimer: boolean;
  readonly peutGererEquipe: boolean;
  readonly peutGererParametres: boolean;
  readonly peutVoirAudit: boolean;
}

interface DefinitionRole {
  readonly role: Role;
  readonly libelle: string;
  /** The choice offered when creating a collaborator; the owner's role is never offered. */
  readonly offre?: string;
  readonly droits: Droits;
}

const AUCUN: Droits = {
  peutEcrire: false,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
};

export const ROLES: readonly DefinitionRole[] = [
  {
    role: 'proprietaire',
    libelle: 'Propriétaire',
    droits: {
      peutEcrire: true,
      peutSupprimer: true,
      peutGererEquipe: true,
      peutGererParametres: true,
      peutVoirAudit: true,
    },
  },
  {
    role: 'gestionnaire',
    libelle: 'Gestionnaire',
    offre: 'Gestionnaire (écriture + suppression + audit)',
    droits: { ...AUCUN, peutEcrire: true, peutSupprimer: true, peutVoirAudit: true },
  },
  {
    role: 'operateur',
    libelle: 'Opérateur',
    offre: 'Opérateur (saisie, sans suppression)',
    droits: { ...AUCUN, peutEcrire: true },
  },
  { role: 'lecteur', libelle: 'Lecteur', offre: 'Lecteur (consultation seule)', droits: AUCUN },
];

/** The choice selected by default when creating a collaborator. */
export const ROLE_COLLABORATEUR_DEFAUT: Role = 'operateur';

/** Exact text only: "Gestionnaire" with a capital, an empty or missing role reads as "lecteur". */
export function normaliserRole(role: unknown): Role {
  return ROLES.find((r) => r.role === role)?.role ?? 'lecteur';
}

function definition(role: unknown): DefinitionRole {
  const normal = normaliserRole(role);
  return ROLES.find((r) => r.role === normal) as DefinitionRole;
}

export function droits(role: unknown): Droits {
  return definition(role).droits;
}

export function libelleRole(role: unknown): string {
  return definition(role).libelle;
}

/** The roles offered when creating a collaborator, in display order. */
export function rolesOfferts(): ReadonlyArray<{ readonly role: Role; readonly libelle: string }> {
  return ROLES.flatMap((r) => (r.offre ? [{ role: r.role, libelle: r.offre }] : []));
}
