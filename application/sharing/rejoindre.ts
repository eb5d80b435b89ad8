// The join screen's steps on a secondary device: the invitation code, then the sign-in with
// its first-access personalisation. Each step takes the form and answers what changes.
import type { ClientWifi, ComptePublic, CorpsJson } from './client-wifi';
import { MESSAGES_REJOINDRE as M } from './messages';

export interface FormulaireRejoindre {
  onglet: 'invite' | 'directe';
  /** The code tab shows the code form until a code was accepted. */
  etape: 'code' | 'connexion';
  code: string;
  codeValide: string;
  identifiant: string;
  nomComplet: string;
  /** The account's salt; empty until known. */
  selHex: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
  motDePasse: string;
  pin: string;
  nouveauMotDePasse: string;
  confirmationMotDePasse: string;
  nouveauPin: string;
  confirmationPin: string;
  info: string;
  erreur: string;
}

export interface Connexion {
  readonly token: string;
  readonly compte: ComptePublic;
  readonly structure?: CorpsJson;
}

const SIX_CHIFFRES = /^[0-9]{6}$/;

export function chiffres(texte: string, maximum = 6): string {
  return texte.replace(/[^0-9]/g, '').slice(0, maximum);
}

export function formulaireRejoindreInitial(invite: string, messageErreur = ''): FormulaireRejoindre {
  return {
    onglet: 'invite',
    etape: 'code',
    code: chiffres(invite),
    codeValide: '',
    identifiant: '',
    nomComplet: '',
    selHex: '',
    aMotDePasse: true,
    premierAcces: false,
    motDePasse: '',
    pin: '',
    nouveauMotDePasse: '',
    confirmationMotDePasse: '',
    nouveauPin: '',
    confirmationPin: '',
    info: '',
    erreur: messageErreur,
  };
}

/** The direct tab forgets the salt and the code, and expects a password without first access. */
export function choisirOnglet(
  formulaire: FormulaireRejoindre,
  onglet: FormulaireRejoindre['onglet'],
): FormulaireRejoindre {
  if (onglet === 'invite') return { ...formulaire, onglet, etape: formulaire.codeValide ? 'connexion' : 'code' };
  return {
    ...formulaire,
    onglet,
    etape: 'connexion',
    selHex: '',
    code: '',
    codeValide: '',
    aMotDePasse: true,
    premierAcces: false,
  };
}

/** Read-only once a code was validated; otherwise a new name forgets the salt. */
export function changerIdentifiant(formulaire: FormulaireRejoindre, identifiant: string): FormulaireRejoindre {
  if (formulaire.codeValide !== '') return formulaire;
  return { ...formulaire, identifiant, selHex: '' };
}

function texte(valeur: unknown): string {
  return typeof valeur === 'string' ? valeur : '';
}

export async function validerCode(
  formulaire: FormulaireRejoindre,
  client: ClientWifi,
  libelleAppareil: string,
): Promise<Partial<FormulaireRejoindre>> {
  const code = formulaire.code.trim();
  if (!SIX_CHIFFRES.test(code)) return { erreur: M.codeInvalide, info: '' };
  const appel = await client.rejoindre(code, libelleAppareil);
  if (!appel.joint) return { erreur: M.maitreInjoignable, info: '' };
  const corps = appel.corps;
  if (corps.ok !== true || texte(corps.identifiant) === '' || typeof corps.sel_hex !== 'string') {
    return { erreur: texte(corps.erreur) || M.codeRefuse, info: '' };
  }
  const identifiant = texte(corps.identifiant);
  const nom = texte(corps.nom_complet) || identifiant;
  const premierAcces = corps.premier_acces === true;
  return {
    identifiant,
    nomComplet: nom,
    selHex: corps.sel_hex,
    aMotDePasse: corps.a_mot_de_passe === true,
    premierAcces,
    codeValide: code,
    etape: 'connexion',
    erreur: '',
    info: premierAcces ? M.invitationValideePremier(nom) : M.invitationValidee(nom),
  };
}

function controlerPersonnalisation(f: FormulaireRejoindre): string | null {
  if (f.nouveauMotDePasse.length < 6) return M.nouveauMdpCourt;
  if (f.confirmationMotDePasse !== f.nouveauMotDePasse) return M.confirmationMdp;
  if (f.aMotDePasse && f.nouveauMotDePasse === f.motDePasse) return M.mdpIdentique;
  if (!SIX_CHIFFRES.test(f.nouveauPin)) return M.nouveauPinInvalide;
  if (f.confirmationPin !== f.nouveauPin) return M.confirmationPin;
  if (f.nouveauPin === f.pin) return M.pinIdentique;
  return null;
}

export interface IssueConnexion {
  readonly modifs: Partial<FormulaireRejoindre>;
  readonly connexion?: Connexion;
}

export async function seConnecter(
  formulaire: FormulaireRejoindre,
  client: ClientWifi,
  libelleAppareil: string,
): Promise<IssueConnexion> {
  let f = formulaire;
  const identifiant = f.identifiant.trim().toLowerCase();
  if (identifiant === '') return { modifs: { erreur: M.identifiantVide } };
  if (!SIX_CHIFFRES.test(f.pin)) return { modifs: { erreur: M.pinInvalide } };
  const appris: Partial<FormulaireRejoindre> = {};
  if (f.selHex === '') {
    const appel = await client.sel(identifiant);
    if (!appel.joint) return { modifs: { erreur: M.erreurCommunication } };
    if (appel.corps.ok !== true || typeof appel.corps.sel_hex !== 'string') {
      return { modifs: { erreur: texte(appel.corps.erreur) || M.compteIntrouvable } };
    }
    Object.assign(appris, {
      selHex: appel.corps.sel_hex,
      aMotDePasse: appel.corps.a_mot_de_passe === true,
      premierAcces: appel.corps.premier_acces === true,
    });
    f = { ...f, ...appris };
    if (f.premierAcces && (f.nouveauMotDePasse === '' || f.nouveauPin === '')) {
      return { modifs: { ...appris, erreur: '', info: M.premierAccesDetecte } };
    }
  }
  if (f.aMotDePasse && f.motDePasse === '') return { modifs: { ...appris, erreur: M.mdpVide } };
  if (f.premierAcces) {
    const refus = controlerPersonnalisation(f);
    if (refus) return { modifs: { ...appris, erreur: refus } };
  }
  const appel = await client.connexion({
    identifiant,
    selHex: f.selHex,
    pin: f.pin,
    motDePasse: f.aMotDePasse ? f.motDePasse : '',
    codeInvite: f.codeValide,
    nouveauPin: f.premierAcces ? f.nouveauPin : '',
    nouveauMotDePasse: f.premierAcces ? f.nouveauMotDePasse : '',
    libelleAppareil,
  });
  if (!appel.joint) return { modifs: { ...appris, erreur: M.erreurCommunication } };
  const corps = appel.corps;
  const compte = corps.compte;
  if (corps.ok !== true || typeof corps.token !== 'string' || typeof compte !== 'object' || compte === null) {
    return { modifs: { ...appris, erreur: texte(corps.erreur) || M.connexionRefusee } };
  }
  const structure = corps.structure;
  return {
    modifs: { ...appris, erreur: '', info: '' },
    connexion: {
      token: corps.token,
      compte: compte as ComptePublic,
      structure: typeof structure === 'object' && structure !== null ? (structure as CorpsJson) : undefined,
    },
  };
}
