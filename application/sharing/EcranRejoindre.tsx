// The join screen of a secondary device: an invitation code or a direct sign-in, with the
// personalisation required on first access.
import './partage.css';
import { useState, type FormEvent } from 'react';
import { libelleAppareil as libelleDeCetAppareil } from './appareil';
import type { ClientWifi } from './client-wifi';
import { MESSAGES_REJOINDRE as M } from './messages';
import {
  changerIdentifiant,
  chiffres,
  choisirOnglet,
  formulaireRejoindreInitial,
  seConnecter,
  validerCode,
  type Connexion,
  type FormulaireRejoindre,
} from './rejoindre';

export interface ProprietesEcranRejoindre {
  readonly client: ClientWifi;
  readonly nomProduit: string;
  readonly structureNom?: string;
  /** The `invite` parameter of the address. */
  readonly invite: string;
  /** What the error line starts with (after a logout, a revocation…). */
  readonly messageInitial?: string;
  readonly libelleAppareil?: string;
  surConnecte(connexion: Connexion): void;
}

type Occupation = 'aucune' | 'code' | 'connexion';

interface ProprietesChamp {
  readonly id: string;
  readonly libelle: string;
  readonly valeur: string;
  readonly type?: 'text' | 'password';
  readonly numerique?: boolean;
  readonly lectureSeule?: boolean;
  readonly placeholder?: string;
  surSaisie(valeur: string): void;
}

function Champ({
  id,
  libelle,
  valeur,
  type = 'text',
  numerique,
  lectureSeule,
  placeholder,
  surSaisie,
}: ProprietesChamp) {
  return (
    <label className="korvex-rejoindre-champ" htmlFor={id}>
      <span>{libelle}</span>
      <input
        id={id}
        data-testid={id}
        type={type}
        value={valeur}
        readOnly={lectureSeule}
        placeholder={placeholder}
        inputMode={numerique ? 'numeric' : undefined}
        autoComplete="off"
        onChange={(e) => surSaisie(numerique ? chiffres(e.target.value) : e.target.value)}
      />
    </label>
  );
}

export function EcranRejoindre(proprietes: ProprietesEcranRejoindre) {
  const { client, nomProduit, structureNom, surConnecte } = proprietes;
  const appareil = proprietes.libelleAppareil ?? libelleDeCetAppareil();
  const [f, setF] = useState<FormulaireRejoindre>(() =>
    formulaireRejoindreInitial(proprietes.invite, proprietes.messageInitial ?? ''),
  );
  const [occupation, setOccupation] = useState<Occupation>('aucune');
  const modifier = (modifs: Partial<FormulaireRejoindre>) => setF((actuel) => ({ ...actuel, ...modifs }));

  const soumettreCode = async (e: FormEvent) => {
    e.preventDefault();
    if (occupation !== 'aucune') return;
    setOccupation('code');
    try {
      modifier(await validerCode(f, client, appareil));
    } finally {
      setOccupation('aucune');
    }
  };

  const soumettreConnexion = async (e: FormEvent) => {
    e.preventDefault();
    if (occupation !== 'aucune') return;
    setOccupation('connexion');
    try {
      const issue = await seConnecter(f, client, appareil);
      modifier(issue.modifs);
      if (issue.connexion) surConnecte(issue.connexion);
    } finally {
      setOccupation('aucune');
    }
  };

  const premier = f.premierAcces;
  return (
    <section className="korvex-rejoindre" data-testid="ecran-rejoindre-equipe">
      <div className="korvex-rejoindre-carte">
        <h1>{f.onglet === 'invite' ? M.titreInvite : M.titreConnexion}</h1>
        <p className="korvex-rejoindre-sous-titre">
          {nomProduit} · {structureNom || M.sousTitreDefaut}
        </p>
        <div className="korvex-rejoindre-onglets" role="tablist">
          {(['invite', 'directe'] as const).map((onglet) => (
            <button
              key={onglet}
              type="button"
              role="tab"
              aria-selected={f.onglet === onglet}
              data-testid={onglet === 'invite' ? 'onglet-rejoindre-invite' : 'onglet-connexion-directe'}
              onClick={() => setF((actuel) => choisirOnglet(actuel, onglet))}
            >
              {onglet === 'invite' ? M.ongletInvite : M.ongletDirect}
            </button>
          ))}
        </div>
        <p className="korvex-rejoindre-info" data-testid="info-rejoindre" role="status">
          {f.info}
        </p>
        <p className="korvex-rejoindre-erreur" data-testid="erreur-rejoindre" role="alert">
          {f.erreur}
        </p>
        {f.onglet === 'invite' && f.etape === 'code' ? (
          <form data-testid="form-rejoindre-code" onSubmit={soumettreCode}>
            <p>{M.texteCode}</p>
            <Champ
              id="wifi-input-code"
              libelle={M.champCode}
              valeur={f.code}
              numerique
              placeholder="000000"
              surSaisie={(code) => modifier({ code })}
            />
            <button type="submit" data-testid="btn-verifier-invitation-wifi" disabled={occupation !== 'aucune'}>
              {occupation === 'code' ? M.boutonCodeOccupe : M.boutonCode}
            </button>
          </form>
        ) : (
          <form data-testid="form-connexion-collaborateur" onSubmit={soumettreConnexion}>
            {f.nomComplet !== '' && <p className="korvex-rejoindre-nom">{M.collaborateur(f.nomComplet)}</p>}
            <Champ
              id="wifi-login-identifiant"
              libelle={M.champIdentifiant}
              valeur={f.identifiant}
              lectureSeule={f.codeValide !== ''}
              surSaisie={(valeur) => setF((actuel) => changerIdentifiant(actuel, valeur))}
            />
            {f.aMotDePasse && (
              <Champ
                id="wifi-login-mdp"
                type="password"
                libelle={premier ? M.champMdpInitial : M.champMdp}
                valeur={f.motDePasse}
                surSaisie={(motDePasse) => modifier({ motDePasse })}
              />
            )}
            <Champ
              id="wifi-login-pin"
              type="password"
              numerique
              libelle={premier ? M.champPinInitial : M.champPin}
              valeur={f.pin}
              surSaisie={(pin) => modifier({ pin })}
            />
            {premier && (
              <fieldset data-testid="bloc-personnalisation-premier-acces">
                <legend>{M.blocPremierAcces}</legend>
                <Champ
                  id="wifi-new-mdp"
                  type="password"
                  libelle={M.champNouveauMdp}
                  valeur={f.nouveauMotDePasse}
                  surSaisie={(nouveauMotDePasse) => modifier({ nouveauMotDePasse })}
                />
                <Champ
                  id="wifi-new-mdp-confirm"
                  type="password"
                  libelle={M.champConfirmationMdp}
                  valeur={f.confirmationMotDePasse}
                  surSaisie={(confirmationMotDePasse) => modifier({ confirmationMotDePasse })}
                />
                <Champ
                  id="wifi-new-pin"
                  type="password"
                  numerique
                  libelle={M.champNouveauPin}
                  valeur={f.nouveauPin}
                  surSaisie={(nouveauPin) => modifier({ nouveauPin })}
                />
                <Champ
                  id="wifi-new-pin-confirm"
                  type="password"
                  numerique
                  libelle={M.champConfirmationPin}
                  valeur={f.confirmationPin}
                  surSaisie={(confirmationPin) => modifier({ confirmationPin })}
                />
              </fieldset>
            )}
            <button type="submit" data-testid="btn-connexion-collaborateur-wifi" disabled={occupation !== 'aucune'}>
              {occupation === 'connexion'
                ? M.boutonConnexionOccupe
                : premier
                  ? M.boutonPremierAcces
                  : M.boutonConnexion}
            </button>
          </form>
        )}
      </div>
    </section>
  );
}
