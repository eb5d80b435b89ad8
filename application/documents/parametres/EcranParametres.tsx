// The settings screen: the organisation's identity and visuals, the remembered document
// orientations, the form display of this device, backups and the example records.
import './parametres.css';
import {
  useEffect,
  useRef,
  useState,
  type ChangeEvent,
  type CSSProperties,
  type FormEvent,
  type ReactNode,
} from 'react';
import type { ClasseEcran } from '../../interface/classe-ecran';
import { libelleOptionPays, PAYS } from '../../engine/champs/pays';
import type { Resultat } from '../../resultat';
import { avecPays, type OrganisationSettings } from '../parametres-organisation';
import { MESSAGES_PARAMETRES, TEXTES_PARAMETRES as T } from './messages';
import type { OperationsParametres } from './operations';
import {
  affichageDeplace,
  affichageRetabli,
  avecChamp,
  avecDrapeau,
  CHAMPS_IDENTITE,
  codePaysAffiche,
  CURSEURS,
  HAUTEUR_APERCU_VISUEL_PX,
  libelleCurseur,
  libelleRetablirAffichage,
  LIGNES_ORIENTATION,
  messageOrientation,
  retourAuManuscrit,
  RUBRIQUES,
  texteApercu,
  TYPES_IMAGES_ACCEPTES,
  VISUELS,
  type DefinitionVisuel,
  type GenreOrientation,
  type OrientationDocument,
  type OrientationsMemorisees,
  type ValeursAffichage,
} from './reglages';

export interface ProprietesEcranParametres {
  /** The current settings of the running application. */
  readonly structure: OrganisationSettings;
  /** Replaces the current settings at once: documents produced from now on use them. */
  surStructure(structure: OrganisationSettings): void;
  /** The store writes, journaled under the connected user (`operationsParametres`). */
  readonly operations: OperationsParametres;
  /** After each stored change of the settings; the shell publishes a fresh sharing snapshot while sharing runs. */
  surParametresEnregistres?(structure: OrganisationSettings): void;
  /** After examples were written or deleted: the shell recounts. */
  surDonneesChangees(): void;

  readonly classeEcran: ClasseEcran;
  /** Phone-class device: the form display's unit, defaults and storage key follow it. */
  readonly telephone: boolean;
  /** The form display in force. */
  readonly affichage: ValeursAffichage;
  /** Applies and stores the form display; answers what was applied (clamped). */
  appliquerAffichage(valeurs: ValeursAffichage & { personnaliseParUtilisateur: boolean }): ValeursAffichage;

  /** The remembered orientations, as read when the screen opened. */
  readonly orientations: OrientationsMemorisees;
  /** Remembers one kind's orientation; answers the memory as now stored. */
  choisirOrientation(genre: GenreOrientation, orientation: OrientationDocument): OrientationsMemorisees;
  /** Forgets the memory; answers the recommended orientations. */
  reinitialiserOrientations(): OrientationsMemorisees;
  /** The full orientation selector of one kind, showing `valeur`. */
  selecteurOrientation(
    genre: GenreOrientation,
    prefixeTestId: string,
    valeur: OrientationDocument,
    surChoix: (orientation: OrientationDocument) => void,
  ): ReactNode;

  /** The encrypted backup buttons and their dialog; they write into the screen's banner. */
  readonly sauvegardes: ReactNode | ((surMessage: (message: string) => void) => ReactNode);
}

/** Local state that starts from a prop and starts again whenever the prop's value changes. */
function useSuivi<V>(valeur: V, cle: string): [V, (v: V) => void] {
  const [etat, setEtat] = useState(valeur);
  const cleVue = useRef(cle);
  useEffect(() => {
    if (cleVue.current === cle) return;
    cleVue.current = cle;
    setEtat(valeur);
  }, [cle, valeur]);
  return [etat, setEtat];
}

function allerA(id: string) {
  document.getElementById(id)?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
}

export function EcranParametres(p: ProprietesEcranParametres) {
  const [message, setMessage] = useState('');
  const [occupe, setOccupe] = useState(false);
  const [affichage, setAffichage] = useSuivi(
    p.affichage,
    `${p.telephone}:${p.affichage.hauteurChampPx}:${p.affichage.espacementLibellePx}`,
  );
  const [orientations, setOrientations] = useSuivi(
    p.orientations,
    `${p.orientations.fiche}:${p.orientations.liste}:${p.orientations.vierge}`,
  );

  // Edits reach the shell before its next render; chained changes start from the latest one.
  const courante = useRef(p.structure);
  courante.current = p.structure;
  const changer = (structure: OrganisationSettings) => {
    courante.current = structure;
    p.surStructure(structure);
  };

  const executer = async <V,>(operation: () => Promise<Resultat<V>>, apres: (valeur: V) => void): Promise<void> => {
    setOccupe(true);
    try {
      const resultat = await operation();
      if (resultat.ok) apres(resultat.valeur);
      setMessage(resultat.message ?? '');
    } finally {
      setOccupe(false);
    }
  };

  const enregistrer = (structure: OrganisationSettings, texte?: string) =>
    executer(
      () => p.operations.enregistrer(structure, texte),
      (stocke) => p.surParametresEnregistres?.(stocke),
    );

  const surIdentite = (e: FormEvent) => {
    e.preventDefault();
    void enregistrer(courante.current);
  };

  const surImport = (visuel: DefinitionVisuel) => (e: ChangeEvent<HTMLInputElement>) => {
    const champ = e.currentTarget;
    const fichier = champ.files?.[0];
    // The same file picked again must still count as a new pick.
    champ.value = '';
    if (fichier === undefined) return;
    void executer(
      () => p.operations.importerVisuel(courante.current, visuel.membre, fichier),
      (stocke) => {
        changer({ ...courante.current, [visuel.membre]: stocke[visuel.membre], [visuel.drapeau]: true });
        p.surParametresEnregistres?.(stocke);
      },
    );
  };

  const surCase = (visuel: DefinitionVisuel) => (e: ChangeEvent<HTMLInputElement>) => {
    const nouvelle = avecDrapeau(courante.current, visuel.drapeau, e.currentTarget.checked);
    changer(nouvelle);
    void enregistrer(nouvelle);
  };

  const surManuscrit = () => {
    const nouvelle = retourAuManuscrit(courante.current);
    changer(nouvelle);
    void enregistrer(nouvelle, MESSAGES_PARAMETRES.retourManuscrit);
  };

  const surOrientation = (genre: GenreOrientation) => (orientation: OrientationDocument) => {
    setOrientations(p.choisirOrientation(genre, orientation));
    setMessage(messageOrientation(genre, orientation));
  };

  const surReinitialiserOrientations = () => {
    setOrientations(p.reinitialiserOrientations());
    setMessage(MESSAGES_PARAMETRES.orientationsRetablies);
  };

  const appliquer = (valeurs: ValeursAffichage & { personnaliseParUtilisateur: boolean }) => {
    const applique = p.appliquerAffichage(valeurs);
    setAffichage({ hauteurChampPx: applique.hauteurChampPx, espacementLibellePx: applique.espacementLibellePx });
  };

  const exemples = (operation: () => Promise<Resultat<number>>) => {
    void (async () => {
      await executer(operation, () => undefined);
      // Even a run stopped part-way may have written or deleted records.
      p.surDonneesChangees();
    })();
  };

  const s = p.structure;
  const styleApercu = {
    '--korvex-field-height': `${affichage.hauteurChampPx}px`,
    '--korvex-label-gap': `${affichage.espacementLibellePx}px`,
  } as CSSProperties;

  return (
    <div className={`korvex-parametres classe-${p.classeEcran}`} data-testid="ecran-parametres">
      {p.classeEcran === 'telephone' && (
        <nav className="korvex-param-rubriques" aria-label={T.rubriques}>
          {RUBRIQUES.map((r) => (
            <button key={r.id} type="button" className="korvex-param-lien" onClick={() => allerA(r.id)}>
              {r.libelle}
            </button>
          ))}
        </nav>
      )}

      {message !== '' && (
        <div className="korvex-param-message" role="status" data-testid="message-parametres">
          <p>{message}</p>
          <button type="button" className="korvex-bouton discret" onClick={() => setMessage('')}>
            {T.fermer}
          </button>
        </div>
      )}

      <form id="param-identite" className="korvex-param-section" onSubmit={surIdentite}>
        <h3>{T.titreIdentite}</h3>
        <div className="korvex-param-grille">
          {CHAMPS_IDENTITE.slice(0, 1).map((c) => (
            <ChampTexte
              key={c.id}
              definition={c}
              valeur={s[c.cle]}
              surChangement={(v) => changer(avecChamp(courante.current, c.cle, v))}
            />
          ))}
          <div className="korvex-bloc-champ">
            <label htmlFor="param-pays">{T.pays}</label>
            <select
              id="param-pays"
              className="korvex-saisie"
              value={codePaysAffiche(s)}
              onChange={(e) => changer(avecPays(courante.current, e.currentTarget.value))}
            >
              {PAYS.map((pays) => (
                <option key={pays.code} value={pays.code}>
                  {libelleOptionPays(pays)}
                </option>
              ))}
            </select>
          </div>
          {CHAMPS_IDENTITE.slice(1).map((c) => (
            <ChampTexte
              key={c.id}
              definition={c}
              valeur={s[c.cle]}
              surChangement={(v) => changer(avecChamp(courante.current, c.cle, v))}
            />
          ))}
          <div className="korvex-bloc-champ pleine">
            <label htmlFor="param-mentions">{T.mentions}</label>
            <textarea
              id="param-mentions"
              className="korvex-saisie korvex-param-mentions"
              rows={3}
              value={s.mentionsDroite}
              onChange={(e) => changer(avecChamp(courante.current, 'mentionsDroite', e.currentTarget.value))}
            />
          </div>
        </div>
        <div className="korvex-param-actions">
          <button
            type="submit"
            className="korvex-bouton principal"
            data-testid="btn-sauver-structure"
            disabled={occupe}
          >
            {T.enregistrerIdentite}
          </button>
        </div>
      </form>

      <section id="param-visuels" className="korvex-param-section" aria-labelledby="param-visuels-titre">
        <h3 id="param-visuels-titre">{T.titreVisuels}</h3>
        <ul className="korvex-param-visuels">
          {VISUELS.map((v) => (
            <li key={v.membre} className="korvex-param-visuel">
              <label className={`korvex-bouton secondaire korvex-param-import${occupe ? ' inactif' : ''}`}>
                {v.libelleImport}
                <input
                  type="file"
                  accept={TYPES_IMAGES_ACCEPTES}
                  data-testid={`param-import-${v.testId}`}
                  disabled={occupe}
                  onChange={surImport(v)}
                />
              </label>
              <label className="korvex-param-case">
                <input
                  type="checkbox"
                  data-testid={`param-case-${v.testId}`}
                  checked={s[v.drapeau]}
                  disabled={occupe}
                  onChange={surCase(v)}
                />
                {v.libelleCase}
              </label>
              {s[v.membre] !== undefined && s[v.membre] !== '' && (
                <img
                  className="korvex-param-apercu-visuel"
                  src={s[v.membre]}
                  alt={v.alternative}
                  style={{ height: HAUTEUR_APERCU_VISUEL_PX, maxWidth: v.largeurMaxPx }}
                />
              )}
            </li>
          ))}
        </ul>
        <div className="korvex-param-actions">
          <button type="button" className="korvex-bouton secondaire" disabled={occupe} onClick={surManuscrit}>
            {T.retourManuscrit}
          </button>
        </div>
      </section>

      <section
        id="param-orientation"
        className="korvex-param-section"
        data-testid="bloc-orientation-parametres"
        aria-labelledby="param-orientation-titre"
      >
        <h3 id="param-orientation-titre">{T.titreOrientation}</h3>
        <p className="korvex-param-texte">{T.texteOrientation}</p>
        <ul className="korvex-param-orientations">
          {LIGNES_ORIENTATION.map((l) => (
            <li key={l.genre} className="korvex-param-orientation">
              <span className="korvex-param-orientation-libelle">{l.libelle}</span>
              {p.selecteurOrientation(l.genre, l.prefixe, orientations[l.genre], surOrientation(l.genre))}
            </li>
          ))}
        </ul>
        <div className="korvex-param-actions">
          <button
            type="button"
            className="korvex-bouton secondaire"
            data-testid="btn-reset-orientation"
            onClick={surReinitialiserOrientations}
          >
            {T.reinitialiserOrientation}
          </button>
        </div>
      </section>

      <section id="param-affichage" className="korvex-param-section" aria-labelledby="param-affichage-titre">
        <h3 id="param-affichage-titre">{T.titreAffichage}</h3>
        <div className="korvex-param-curseurs">
          {CURSEURS.map((c) => (
            <div key={c.cle} className="korvex-param-curseur">
              <label htmlFor={c.testId}>{libelleCurseur(c.debut, affichage[c.cle], p.telephone)}</label>
              <input
                id={c.testId}
                type="range"
                min={c.min}
                max={c.max}
                step={1}
                data-testid={c.testId}
                value={affichage[c.cle]}
                onChange={(e) => appliquer(affichageDeplace(affichage, c.cle, Number(e.currentTarget.value)))}
              />
            </div>
          ))}
        </div>
        <div className="korvex-param-apercu" data-testid="apercu-reglages-form" style={styleApercu}>
          <h4>{T.titreApercu}</h4>
          <div className="korvex-bloc-champ">
            <label htmlFor="param-exemple-libelle">{T.exempleLibelle}</label>
            <input id="param-exemple-libelle" className="korvex-saisie" readOnly value={texteApercu(p.telephone)} />
          </div>
        </div>
        <div className="korvex-param-actions">
          <button
            type="button"
            className="korvex-bouton secondaire"
            data-testid="btn-reset-reglages-form"
            onClick={() => appliquer(affichageRetabli(p.telephone))}
          >
            {libelleRetablirAffichage(p.telephone)}
          </button>
        </div>
        <div className="korvex-param-actions">
          {typeof p.sauvegardes === 'function' ? p.sauvegardes(setMessage) : p.sauvegardes}
        </div>
        <div className="korvex-param-actions">
          <button
            type="button"
            className="korvex-bouton secondaire"
            data-testid="btn-generer-exemples"
            disabled={occupe}
            onClick={() => exemples(() => p.operations.chargerExemples())}
          >
            {T.genererExemples}
          </button>
          <button
            type="button"
            className="korvex-bouton secondaire"
            data-testid="btn-effacer-exemples"
            disabled={occupe}
            onClick={() => exemples(() => p.operations.effacerExemples())}
          >
            {T.effacerExemples}
          </button>
        </div>
      </section>
    </div>
  );
}

function ChampTexte({
  definition,
  valeur,
  surChangement,
}: {
  definition: (typeof CHAMPS_IDENTITE)[number];
  valeur: string;
  surChangement: (valeur: string) => void;
}) {
  return (
    <div className="korvex-bloc-champ">
      <label htmlFor={definition.id}>{definition.libelle}</label>
      <input
        id={definition.id}
        className="korvex-saisie"
        data-testid={definition.testId}
        value={valeur}
        onChange={(e) => surChangement(e.currentTarget.value)}
      />
    </div>
  );
}
