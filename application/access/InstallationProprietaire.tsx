// First start of the principal device: the owner's identifier and PIN, then the organisation.
import './acces.css';
import { useEffect, useState, type FormEvent } from 'react';
import { PAYS, libelleOptionPays } from '../engine/champs';
import { PRODUIT } from '../engine/definitions';
import { parametresInitiaux, type OrganisationSettings } from '../documents/parametres-organisation';
import {
  effacerBrouillonInstallation,
  ecrireBrouillonInstallation,
  lireBrouillonInstallation,
  type SaisieInstallation,
} from './brouillon-installation';
import { BoutonOccupe } from '../interface/BoutonOccupe';
import { ChampPin } from './ChampPin';
import type { Resultat } from '../resultat';
import { verifierInstallation } from './installation';

export interface ProprietesInstallation {
  /** Creates the account; a failure leaves the set-up, its values and its draft on screen. */
  surCreation(identifiant: string, pin: string, structure: OrganisationSettings): Promise<Resultat<unknown>>;
}

type ChampTexte = Exclude<keyof SaisieInstallation, 'etape'>;

/** The organisation's fields asked at the second step, in their order on screen. */
const CHAMPS_STRUCTURE: readonly { id: string; libelle: string; cle: ChampTexte }[] = [
  { id: 'init-org', libelle: 'Nom de votre structure', cle: 'nomOrganisme' },
  { id: 'init-ville', libelle: 'Ville de signature', cle: 'villeSignature' },
  { id: 'init-sign', libelle: 'Nom complet du signataire', cle: 'signataireNom' },
  { id: 'init-fonc', libelle: 'Fonction du signataire', cle: 'signataireFonction' },
];

export function InstallationProprietaire({ surCreation }: ProprietesInstallation) {
  const [saisie, setSaisie] = useState<SaisieInstallation>(lireBrouillonInstallation);
  const [pin, setPin] = useState('');
  const [confirmationPin, setConfirmationPin] = useState('');
  const [message, setMessage] = useState('');
  const [enCours, setEnCours] = useState(false);

  useEffect(() => ecrireBrouillonInstallation(saisie), [saisie]);

  const changer = (cle: ChampTexte) => (e: { target: { value: string } }) =>
    setSaisie((s) => ({ ...s, [cle]: e.target.value }));

  const soumettre = async (e: FormEvent) => {
    e.preventDefault();
    if (enCours) return;
    const verifie = verifierInstallation(saisie.identifiant, pin, confirmationPin);
    setMessage(verifie.ok ? '' : verifie.message);
    if (!verifie.ok) return;
    setEnCours(true);
    const structure = parametresInitiaux(saisie);
    const resultat = await surCreation(verifie.valeur, pin, structure);
    setEnCours(false);
    // The draft goes only once the owner is written: a failed write keeps what was typed.
    if (resultat.ok) effacerBrouillonInstallation();
    else setMessage(resultat.message);
  };

  return (
    <main className="korvex-ecran-acces">
      <form className="korvex-carte korvex-carte-installation" noValidate onSubmit={soumettre}>
        <h1 className="korvex-acces-titre">{PRODUIT.nom}</h1>
        <p className="korvex-acces-sous-titre">Initialisation de l'appareil maître</p>
        <ol className="korvex-etapes" aria-hidden="true">
          <li className={saisie.etape === 1 ? 'actif' : ''} />
          <li className={saisie.etape === 2 ? 'actif' : ''} />
        </ol>

        {saisie.etape === 1 ? (
          <div className="korvex-grille-champs">
            <div className="korvex-bloc-champ pleine">
              <label htmlFor="init-id">Identifiant du Propriétaire *</label>
              <input
                id="init-id"
                data-testid="champ-identifiant"
                className="korvex-saisie"
                autoComplete="username"
                value={saisie.identifiant}
                onChange={changer('identifiant')}
              />
            </div>
            <div className="korvex-bloc-champ pleine">
              <label htmlFor="init-pin">Code PIN personnel (6 chiffres) *</label>
              <ChampPin id="init-pin" testId="champ-pin" valeur={pin} surChangement={setPin} />
            </div>
            <div className="korvex-bloc-champ pleine">
              <label htmlFor="init-pin-confirmation">Confirmer le code PIN</label>
              <ChampPin
                id="init-pin-confirmation"
                testId="champ-pin-confirmation"
                valeur={confirmationPin}
                surChangement={setConfirmationPin}
              />
            </div>
            <div className="korvex-bloc-champ pleine">
              <label htmlFor="init-pays">Pays et devise (CFA / RDC hors ligne) *</label>
              <select
                id="init-pays"
                data-testid="champ-pays"
                className="korvex-saisie"
                value={PAYS.some((p) => p.code === saisie.paysCode) ? saisie.paysCode : 'CG'}
                onChange={changer('paysCode')}
              >
                {PAYS.map((p) => (
                  <option key={p.code} value={p.code}>
                    {libelleOptionPays(p)}
                  </option>
                ))}
              </select>
            </div>
          </div>
        ) : (
          <div className="korvex-grille-champs deux">
            {CHAMPS_STRUCTURE.map(({ id, libelle, cle }) => (
              <div key={id} className="korvex-bloc-champ">
                <label htmlFor={id}>{libelle}</label>
                <input id={id} className="korvex-saisie" value={saisie[cle]} onChange={changer(cle)} />
              </div>
            ))}
          </div>
        )}

        {message !== '' && (
          <p className="korvex-alerte" role="alert">
            {message}
          </p>
        )}

        <div className="korvex-actions-acces">
          {saisie.etape === 1 ? (
            <button
              type="button"
              className="korvex-bouton secondaire"
              onClick={() => setSaisie((s) => ({ ...s, etape: 2 }))}
            >
              Configurer ma structure
            </button>
          ) : (
            <button
              type="button"
              className="korvex-bouton secondaire"
              onClick={() => setSaisie((s) => ({ ...s, etape: 1 }))}
            >
              Précédent
            </button>
          )}
          <BoutonOccupe
            type="submit"
            className="korvex-bouton principal"
            data-testid="bouton-creer-proprietaire"
            occupe={enCours}
          >
            Créer le compte et démarrer
          </BoutonOccupe>
        </div>
      </form>
    </main>
  );
}
