// Collaborator accounts: the creation form and its checks, the account written, and what the
// accounts table offers on each row.
import { echec, succes, type Resultat } from '../../resultat';
import { nouveauSel } from '../empreinte';
import { ROLE_COLLABORATEUR_DEFAUT, rolesOfferts, type Role } from '../roles';
import { uuidV4 } from '../../engine/stockage/uuid';
import { LIBELLES_EQUIPE, MESSAGES_EQUIPE } from './messages';

/** A row of `comptes` as the team screen reads and writes it. */
export interface CompteEquipe {
  id: string;
  identifiant: string;
  nom_affiche?: string;
  nom_complet: string;
  role: string;
  sel_hex: string;
  pin_hash_hex: string;
  actif: boolean;
  cree_le: string;
  mot_de_passe_hash_hex?: string;
  premier_acces?: boolean;
  telephone_whatsapp?: string;
  [cle: string]: unknown;
}

export interface FormulaireCollaborateur {
  nomComplet: string;
  identifiant: string;
  motDePasse: string;
  confirmationMotDePasse: string;
  pin: string;
  confirmationPin: string;
  role: Role;
  telephoneWhatsapp: string;
  nomWifi: string;
}

/** Dialling code of a country before the settings are read. */
export const PREFIXE_TELEPHONE_DEFAUT = '+242 ';
const LONGUEUR_MIN_MOT_DE_PASSE = 6;

// The fields that name one person and their secrets.
const PERSONNE_VIDE = {
  nomComplet: '',
  identifiant: '',
  motDePasse: '',
  confirmationMotDePasse: '',
  pin: '',
  confirmationPin: '',
} as const;

export function formulaireInitial(prefixeTelephone: string = PREFIXE_TELEPHONE_DEFAUT): FormulaireCollaborateur {
  return {
    ...PERSONNE_VIDE,
    role: ROLE_COLLABORATEUR_DEFAUT,
    telephoneWhatsapp: prefixeTelephone,
    nomWifi: LIBELLES_EQUIPE.nomWifiDefaut,
  };
}

/** After a creation: the person's fields empty, role, number and Wi-Fi name kept. */
export function viderApresCreation(formulaire: FormulaireCollaborateur): FormulaireCollaborateur {
  return { ...formulaire, ...PERSONNE_VIDE };
}

/** What a PIN or code field keeps of what was typed: digits only, six at most. */
export function chiffresSaisis(texte: string, maximum = 6): string {
  return texte.replace(/[^0-9]/g, '').slice(0, maximum);
}

export function memeIdentifiant(a: unknown, b: string): boolean {
  return typeof a === 'string' && a.trim().toLowerCase() === b.trim().toLowerCase();
}

/** A role the form did not offer (the owner's, an unknown text) gives no more than a reader. */
function roleCollaborateur(role: unknown): Role {
  return rolesOfferts().find((r) => r.role === role)?.role ?? 'lecteur';
}

export type Hachage = (secret: string, selHex: string) => Promise<string>;

/** The account of a new collaborator, hashes made with one fresh salt; refusals as messages. */
export async function preparerCollaborateur(
  formulaire: FormulaireCollaborateur,
  existants: readonly CompteEquipe[],
  hacher: Hachage,
  maintenant: Date = new Date(),
): Promise<Resultat<CompteEquipe>> {
  const nomComplet = formulaire.nomComplet.trim();
  const identifiant = formulaire.identifiant.trim().toLowerCase();
  if (
    nomComplet === '' ||
    identifiant === '' ||
    formulaire.motDePasse.length < LONGUEUR_MIN_MOT_DE_PASSE ||
    !/^[0-9]{6}$/.test(formulaire.pin)
  ) {
    return echec(MESSAGES_EQUIPE.formulaireIncomplet);
  }
  // Typed twice: a typo would leave the collaborator unable to sign in the first time.
  if (formulaire.confirmationMotDePasse !== formulaire.motDePasse) {
    return echec(MESSAGES_EQUIPE.confirmationMotDePasseDifferente);
  }
  if (formulaire.confirmationPin !== formulaire.pin) return echec(MESSAGES_EQUIPE.confirmationPinDifferente);
  if (existants.some((c) => memeIdentifiant(c.identifiant, identifiant))) {
    return echec(MESSAGES_EQUIPE.identifiantExistant);
  }
  const sel = nouveauSel();
  const [pinHash, motDePasseHash] = await Promise.all([
    hacher(formulaire.pin, sel),
    hacher(formulaire.motDePasse, sel),
  ]);
  return succes({
    id: uuidV4(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: nomComplet,
    role: roleCollaborateur(formulaire.role),
    sel_hex: sel,
    pin_hash_hex: pinHash,
    mot_de_passe_hash_hex: motDePasseHash,
    actif: true,
    premier_acces: true,
    telephone_whatsapp: formulaire.telephoneWhatsapp.trim(),
    cree_le: maintenant.toISOString(),
  });
}

export function estProprietaire(compte: CompteEquipe): boolean {
  return compte.role === 'proprietaire';
}

export type ActionCompte = 'inviter' | 'revoquer' | 'reactiver';

/** The owner's row shows "Maître" and no button; a revoked collaborator can only be reactivated. */
export function actionsCompte(compte: CompteEquipe): { maitre: boolean; actions: ActionCompte[] } {
  if (estProprietaire(compte)) return { maitre: true, actions: [] };
  return { maitre: false, actions: compte.actif === true ? ['inviter', 'revoquer'] : ['reactiver'] };
}

export function libellePremierAcces(compte: CompteEquipe): string {
  if (estProprietaire(compte)) return LIBELLES_EQUIPE.premierAccesProprietaire;
  return compte.premier_acces === true ? LIBELLES_EQUIPE.aPersonnaliser : LIBELLES_EQUIPE.personnalise;
}

export function libelleStatutCompte(compte: CompteEquipe): string {
  return compte.actif === true ? LIBELLES_EQUIPE.actif : LIBELLES_EQUIPE.revoque;
}
